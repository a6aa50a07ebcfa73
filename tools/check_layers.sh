#!/usr/bin/env bash
# Fails when a source file includes a header from a folder above its own: folders depend in one
# direction (docs/ARCHITECTURE.md), and this keeps them so before the linker has to.
set -uo pipefail
cd "$(dirname "$0")/.."

# folder: the folders its files may include (its own is always allowed)
declare -A allowed=(
  [platform]=""
  [platform/qt]="platform"
  [texts]="platform"
  [image]="platform texts"
  [sheets]="platform texts image"
  [model]="platform texts image sheets"
  [link]="platform texts image"
  [shell]="platform texts image sheets model link"
  [print]="platform texts image sheets model link shell"
  [gui]="platform platform/qt texts image sheets model link shell print"
  [adjust]="platform"
  [adjust_gui]="platform platform/qt adjust"
)

status=0
for folder in "${!allowed[@]}"; do
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r line; do
      target=${line#*\"}
      target=${target%/*}
      [ "$target" = "$folder" ] && continue
      case " ${allowed[$folder]} " in
        *" $target "*) ;;
        *) echo "$file: includes $target/ (${folder}/ may include: ${allowed[$folder]:-nothing else})"; status=1 ;;
      esac
    done < <(grep -E '^#include "[a-z_/]+/[a-z_0-9]+\.h"' "$file")
  done
done
[ $status -eq 0 ] && echo "folders depend in one direction"
exit $status
