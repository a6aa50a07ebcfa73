#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it; prints the command
# that fixes it. Debian 12's clang-format (14) is the reference: other versions format differently.
set -uo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp')
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
bad=$(clang-format --dry-run "${existing[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "not formatted (run: clang-format -i FILE):"
  echo "$bad"
  exit 1
fi
echo "every source file is formatted"
