#!/usr/bin/env bash
# Makes every picture in docs/screenshots/ again from the built programs (build/ by default),
# on a virtual X display: the main window at scale 1 and 2, the dialogs, the clone progress
# window, a selection list and a context menu, the adjust window (connected, its sweep plot,
# change log and parameter display) and three printed pages.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bin=$root/${1:-build}/bin
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$work/run"

on_x() { xvfb-run -a -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb "$@"; }

cmake --build "$root/${1:-build}" --target klr52m-window-pictures >/dev/null
on_x "$bin/klr52m-window-pictures" "$out" >/dev/null
mkdir "$work/scale2"
on_x env QT_SCALE_FACTOR=2 "$bin/klr52m-window-pictures" "$work/scale2" >/dev/null
cp "$work/scale2/main_window_channels.png" "$out/main_window_channels_scale2.png"
on_x "$bin/klr52m-widgets-demo" --list "$out/selection_list.png"
on_x "$bin/klr52m-widgets-demo" --menu "$out/context_menu.png"
on_x env ADJUST_SCREENSHOT="$out/klr52madj-connected.png" "$bin/test_adjust" \
  --gtest_filter='ConnectedWindow.*' >/dev/null
on_x env ADJUST_SCREENSHOT_DIR="$out" "$bin/test_adjust" \
  --gtest_filter='BenchWindow.AllPointsSweep*:BenchWindow.ParameterDisplay*' >/dev/null

"$bin/klr52m-cli" new -o "$work/new.hcf"
"$bin/klr52m-cli" print "$work/new.hcf" -o "$work/all.pdf"
pdftoppm -r 80 -png -f 1 -l 1 -singlefile "$work/all.pdf" "$out/print_overview"
"$bin/klr52m-cli" print "$work/new.hcf" -o "$work/setmode.pdf" GI_Sheet_SetMode
pdftoppm -r 80 -png -f 1 -l 1 -singlefile "$work/setmode.pdf" "$out/print_set_mode"
"$bin/klr52m-cli" print "$work/new.hcf" -o "$work/messages.pdf" GI_Sheet_Messages
pdftoppm -r 80 -png -f 1 -l 1 -singlefile "$work/messages.pdf" "$out/print_messages"
ls -l "$out"
