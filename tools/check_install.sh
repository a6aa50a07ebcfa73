#!/usr/bin/env bash
# The installation as a user gets it, from the build folder $1 (a ctest test):
#   install  -- cmake --install into a temporary prefix, move the prefix, then run the installed
#               programs against the installed data: klr52m-cli --version and info on the
#               initial file, KLR52M started offscreen until it listens for later starts;
#               desktop-file-validate and appstreamcli validate on the installed files.
#   package  -- cpack -G DEB, and the package's file list holds what a user needs.
set -euo pipefail
build=$(cd "$1" && pwd)
what=$2
work=$(mktemp -d)
trap 'kill "${gui_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "$what" = install ]; then
  cmake --install "$build" --prefix "$work/first" >/dev/null
  mv "$work/first" "$work/moved"
  p=$work/moved
  # Nothing may be found through the build tree: run from elsewhere, data only from the prefix.
  cd "$work"
  "$p/bin/klr52m-cli" --version | grep -q '^klr52m-cli [0-9]' || fail "klr52m-cli --version"
  "$p/bin/klr52m-cli" info "$p/share/klr52m/KLR52M_MPT.hcf" || fail "info on the installed initial file"
  # A data folder without an overlay: one line naming it, not the installation fault box.
  mkdir "$work/empty"
  if out=$("$p/bin/klr52m-cli" --data "$work/empty" info "$p/share/klr52m/KLR52M_MPT.hcf" 2>&1); then
    fail "--data without an overlay succeeded"
  fi
  [ "$(printf '%s\n' "$out" | wc -l)" = 1 ] && [[ $out == *"$work/empty/KLR52M.OVL"* ]] ||
    fail "--data without an overlay said: $out"
  # The window program starts on the installed data: it listens for later starts once its
  # window is up, and a later start hands over to it.
  export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config HOME=$work
  mkdir -m 700 "$work/run"
  "$p/bin/KLR52M" "$p/share/klr52m/KLR52M_MPT.hcf" &
  gui_pid=$!
  for _ in $(seq 100); do
    compgen -G "$work/run/*.socket" >/dev/null && break
    kill -0 "$gui_pid" 2>/dev/null || fail "KLR52M ended at start-up"
    sleep 0.1
  done
  compgen -G "$work/run/*.socket" >/dev/null || fail "KLR52M did not come up within 10 s"
  timeout 10 "$p/bin/KLR52M" || fail "a later start of KLR52M"
  kill "$gui_pid"
  desktop-file-validate "$p"/share/applications/*.desktop
  appstreamcli validate --no-net "$p"/share/metainfo/*.metainfo.xml >/dev/null ||
    appstreamcli validate --no-net "$p"/share/metainfo/*.metainfo.xml
  echo "installed, moved and started from $p"
elif [ "$what" = package ]; then
  (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null)
  deb=$(ls "$work"/out/*.deb)
  dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/list"
  for f in /usr/bin/KLR52M /usr/bin/KLR52MADJ /usr/bin/klr52m-cli /usr/bin/klr52m-radiosim \
           /usr/share/klr52m/KLR52M.OVL /usr/share/klr52m/KLR52M_MPT.hcf /usr/share/klr52m/KLR52M_CPS.hcf \
           /usr/share/klr52m/KLR52M.html /usr/share/klr52m/imgIcon_Bar_Com1.png \
           /usr/share/klr52m/imgIcon_Bar_Com1@2x.png /usr/share/klr52m/KLR52M_Icon_48.png \
           /usr/share/applications/org.klr52m.KLR52M.desktop \
           /usr/share/applications/org.klr52m.KLR52MADJ.desktop \
           /usr/share/metainfo/org.klr52m.KLR52M.metainfo.xml /usr/share/mime/packages/klr52m.xml \
           /usr/share/icons/hicolor/scalable/apps/org.klr52m.KLR52M.svg \
           /usr/share/icons/hicolor/256x256/apps/org.klr52m.KLR52MADJ.png \
           /usr/share/icons/hicolor/16x16/apps/org.klr52m.KLR52M.png \
           /usr/share/man/man1/klr52m-cli.1.gz /usr/share/man/man1/klr52m-radiosim.1.gz \
           /usr/share/man/man1/KLR52M.1.gz /usr/share/man/man1/KLR52MADJ.1.gz \
           /usr/share/bash-completion/completions/klr52m-cli /usr/share/doc/klr52m/copyright \
           /usr/share/doc/klr52m/60-klr52m-serial.rules; do
    grep -qxF "$f" "$work/list" || fail "the package lacks $f"
  done
  depends=$(dpkg-deb -f "$deb" Depends)
  [[ $depends == *libqt6widgets6* && $depends == *libc6* ]] || fail "package dependencies: $depends"
  grep -q '^/usr/bin/klr52m-widgets-demo$' "$work/list" && fail "the package holds the widgets demo"
  echo "$(basename "$deb"): $(wc -l <"$work/list") entries; Depends: $depends"
else
  fail "usage: check_install.sh BUILD install|package"
fi
