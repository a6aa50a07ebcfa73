#!/usr/bin/env bash
# Builds one fuzz harness with clang as a libFuzzer program (ASan and UBSan on) and runs it.
#   tools/fuzz.sh TARGET [SECONDS]      targets: the folders of tests/fuzz/
# The seeds and past findings in tests/fuzz/TARGET stay as they are; new inputs go to
# build-fuzz/corpus/TARGET and crashing inputs to build-fuzz/findings/TARGET (copy one into
# tests/fuzz/TARGET once its fault is mended, so every build replays it).
set -euo pipefail
target=${1:?usage: tools/fuzz.sh TARGET [SECONDS]}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KLR_FUZZ_BUILD:-$root/build-fuzz}
[ -d "$root/tests/fuzz/$target" ] || { echo "no fuzz target '$target' (see tests/fuzz/)" >&2; exit 64; }
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 -DKLR_FUZZ=ON \
    -DKLR_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j"${JOBS:-2}" --target "fuzz_$target" klr_data
mkdir -p "$build/corpus/$target" "$build/findings/$target"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
cd "$build"
exec nice "$build/bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 \
    -rss_limit_mb=2048 -artifact_prefix="$build/findings/$target/" \
    "$build/corpus/$target" "$root/tests/fuzz/$target"
