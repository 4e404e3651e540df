#!/usr/bin/env bash
# After "cmake --install" into a staging folder ($1, prefix /usr): the links the installed
# layout has where the game folder has files. Used by tools/package.sh and debian/rules.
#   - the icon: the game folder has it beside the data; installed, the one picture lives in
#     the icon theme
#   - a font that Debian ships unchanged becomes a link to Debian's copy (the package then
#     depends on fonts-dejavu-core); prints "fonts-dejavu-core" when it made such a link
set -euo pipefail
root=$1
data=$root/usr/share/games/riftgame
mkdir -p "$data/icons"
ln -sf ../../../icons/hicolor/256x256/apps/riftgame.png "$data/icons/riftgame.png"
linked=0
while IFS= read -r -d '' font; do
  system=/usr/share/fonts/truetype/dejavu/$(basename "$font")
  if [ -f "$system" ] && cmp -s "$font" "$system"; then
    rm "$font"
    ln -s "$(realpath -m --relative-to="$(dirname "${font#"$root"}")" "$system")" "$font"
    linked=1
  fi
done < <(find "$data" -name '*.ttf' -type f -print0)
[ "$linked" = 0 ] || echo fonts-dejavu-core
