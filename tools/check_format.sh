#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it; prints the command
# that fixes it. Debian 12's clang-format (14) is the reference: other versions format differently.
set -uo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.h' '*.cpp' 2>/dev/null || find . -path ./build\* -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)
bad=$(for f in $files; do
  [ -f "$f" ] || continue
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"
done)
if [ -n "$bad" ]; then
  echo "not formatted (run: clang-format -i FILE):"
  echo "$bad"
  exit 1
fi
echo "every source file is formatted"
