#!/usr/bin/env bash
# The README's table of exit statuses is the one klr52m-cli --help prints.
#   tools/check_readme_exit_statuses.sh BUILD_BIN_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli="${1:?usage: tools/check_readme_exit_statuses.sh BUILD_BIN_DIR}/klr52m-cli"
program=$("$cli" --help | sed -n '/^Exit status:/,/^$/p' | sed -e '1d' -e '/^$/d' -e 's/^  //')
readme=$(sed -n '/^Exit statuses/,/^[^ ]/p' "$root/README.md" | grep '^    ' | sed 's/^    //')
if [ "$program" != "$readme" ]; then
    echo "README.md's exit statuses differ from 'klr52m-cli --help' (< program, > README):" >&2
    diff <(echo "$program") <(echo "$readme") >&2 || true
    exit 1
fi
