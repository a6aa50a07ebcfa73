#!/usr/bin/env bash
# Installs every Debian 12 package the build, the programs and the tests need. Run as root.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6printsupport6 libgl-dev
  xvfb xauth poppler-utils fonts-dejavu-core clang-format
  # RFC 4180 quoting and parsing of the table pages' CSV files
  libcsv-dev
  # the installation: man pages from --help, desktop entry and metainfo checks, the .deb's
  # library dependencies (dpkg-shlibdeps), SVG icons to PNG (tools/render_icons.sh)
  help2man desktop-file-utils appstream dpkg-dev librsvg2-bin
  # tools/fuzz.sh: libFuzzer and the sanitizers' runtime come with this compiler.
  clang-16 libclang-rt-16-dev
  # serial device discovery and the cable finder; JSON of klr52m-cli ports --json
  libudev-dev nlohmann-json3-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
