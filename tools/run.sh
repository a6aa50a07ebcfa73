#!/usr/bin/env bash
# Installs the dependencies, builds, and starts the cloning program with any arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
if [ -x build/bin/KLR52M ]; then
  exec build/bin/KLR52M "$@"
fi
# Until the window program exists the headless program stands in for it.
exec build/bin/klr52m-cli "${@:---help}"
