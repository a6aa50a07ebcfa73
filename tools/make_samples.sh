#!/bin/sh
# Writes docs/samples/*.txt: what three pages show, as klr52m-cli dumps them. Run after a build.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
cli="$here/build/bin/klr52m-cli"
out="$here/docs/samples"
"$cli" dump "$here/build/bin/KLR52M_MPT.hcf" GI_Sheet_Identity_Mpt > "$out/identity.txt"
"$cli" dump "$out/demo.hcf" GI_Sheet_Conv > "$out/conventional_channels.txt"
"$cli" dump "$here/build/bin/KLR52M_MPT.hcf" GI_Sheet_Timers > "$out/trunking_timers.txt"
