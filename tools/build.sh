#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with --asan).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
flags=()
if [ "${1:-}" = "--asan" ]; then
  dir=build-asan
  flags=(-DKLR_SANITIZE=ON -DKLR_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
# A compiler cache, where one is installed, makes rebuilds of unchanged files free.
command -v ccache >/dev/null && flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
