#!/usr/bin/env bash
# Renders the SVG sources into the PNG files the programs and the installation use; run after
# changing an SVG and commit the output. rsvg-convert (Debian package librsvg2-bin) renders them:
# a plain command-line renderer, so the build itself needs no SVG library.
#   data/icons/NAME.svg -> data/files/NAME.png (16 x 16, the image lists) and NAME@2x.png (32 x 32)
#   dist/icons/ID.svg   -> dist/icons/SIZE/ID.png for the hicolor sizes 16 to 256
# With a folder argument everything goes there instead (the tests compare it with the tree).
set -euo pipefail
cd "$(dirname "$0")/.."
images=${1:-data/files}
mkdir -p "$images"
icons=${1:-dist/icons}
for svg in data/icons/*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert -w 16 -h 16 "$svg" -o "$images/$name.png"
  rsvg-convert -w 32 -h 32 "$svg" -o "$images/$name@2x.png"
done
for svg in dist/icons/*.svg; do
  id=$(basename "$svg" .svg)
  for size in 16 24 32 48 64 128 256; do
    mkdir -p "$icons/$size"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$icons/$size/$id.png"
  done
done
