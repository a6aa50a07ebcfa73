#!/usr/bin/env bash
# Installs the dependencies, builds from scratch and runs the whole suite twice: once as built
# for use, once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# The tests mostly wait on serial lines at the radio's own speed, so three per core overlap
# without crowding each other.
jobs=$(($(nproc) * 3))
bash tools/install-deps.sh
bash tools/build.sh
(cd build && ctest --output-on-failure --parallel "$jobs")
bash tools/build.sh --asan
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   LSAN_OPTIONS=suppressions="$root/tools/lsan.supp" \
   ctest --output-on-failure --parallel "$jobs")
