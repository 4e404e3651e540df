#!/usr/bin/env bash
# Builds the Linux packages of the game into build/package/:
#   riftgame_VERSION_ARCH.deb              installs the Debian way for games: the programs in
#                                          /usr/games, the data read-only in /usr/share/games/riftgame,
#                                          desktop entry, icon, manual pages, copyright
#   riftgame-VERSION-linux-ARCH.tar.gz     the game folder (riftgame/: riftstart, bin/riftgame, data),
#                                          to unpack anywhere and run riftstart from that folder
# The version is the top entry of debian/changelog. Builds with ./tools/build.sh first.
# ./tools/check-package.sh checks what this makes.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
out=$source/build/package

./tools/build.sh -DRIFT_SANITIZE=OFF  # players get the optimised, unsanitized programs

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
maintainer=$(dpkg-parsechangelog -l debian/changelog -S Maintainer)
arch=$(dpkg --print-architecture)
root=$out/root
rm -rf "$out"
mkdir -p "$root"

# --- the .deb -----------------------------------------------------------------------------
DESTDIR=$root cmake --install build --prefix /usr > /dev/null
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root"/usr/games/*
mapfile -t extra_depends < <(./tools/link-installed-files.sh "$root")
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root"/usr/games/*

# Dependencies: the packages of the shared libraries the programs link.
mkdir -p "$out/shlibs/debian"
printf 'Source: riftgame\n\nPackage: riftgame\nArchitecture: any\n' > "$out/shlibs/debian/control"
depends=$(cd "$out/shlibs" && dpkg-shlibdeps -O "$root"/usr/games/riftgame "$root"/usr/games/riftstart 2> /dev/null |
          sed -n 's/^shlibs:Depends=//p')
for package in "${extra_depends[@]}"; do depends="$depends, $package"; done

# The package's description is the source package's (debian/control).
# zenity: SDL shows a stop's message box through it when the game was started from the menu.
description=$(awk '/^Description:/ { shown = 1 } shown && /^[^ ]/ && !/^Description:/ { shown = 0 } shown' debian/control)
mkdir -p "$root/DEBIAN"
cat > "$root/DEBIAN/control" <<CONTROL
Package: riftgame
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Recommends: xdg-utils, zenity
Section: games
Priority: optional
$description
CONTROL
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum > DEBIAN/md5sums)
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
deb=$out/riftgame_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" > /dev/null

# --- the game folder as a .tar.gz ---------------------------------------------------------
folder=$out/folder/riftgame
mkdir -p "$folder/bin"
cp -r data/. "$folder/"
install -m 0755 build/rift/riftstart "$folder/riftstart"
install -m 0755 build/rift/bin/riftgame "$folder/bin/riftgame"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$folder/riftstart" "$folder/bin/riftgame"
cp debian/copyright "$folder/copyright.txt"
python3 tools/notices.py copy linux "$folder"  # LICENSE and notices/ of what is compiled in
find "$folder" -type d -exec chmod 0755 {} +
find "$folder" -type f ! -path "$folder/riftstart" ! -path "$folder/bin/riftgame" -exec chmod 0644 {} +
tarball=$out/riftgame-${version}-linux-${arch}.tar.gz
tar -C "$out/folder" --sort=name --owner=0 --group=0 --numeric-owner -czf "$tarball" riftgame

echo "$deb"
echo "$tarball"
