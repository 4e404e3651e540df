#!/usr/bin/env bash
# Checks the packages tools/package.sh built in build/package/, without installing anything:
# lintian on the .deb (fails on errors; warnings and notes are shown), the file lists of the
# .deb and the .tar.gz, the desktop entry, and both unpacked into temporary folders: every
# shipped level checked and level 1 run for a few frames in a hidden window, the installed
# layout from another folder, the game folder from inside it; neither may change its data.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
deb=$(ls build/package/riftgame_*.deb)
tarball=$(ls build/package/riftgame-*-linux-*.tar.gz)

echo "== lintian $deb"
lintian --display-info --fail-on error "$deb"
desktop-file-validate packaging/riftgame.desktop
appstreamcli validate --no-net packaging/example.c_seed_43b3f8e8.riftgame.metainfo.xml
python3 tools/check_package.py deb "$deb"
python3 tools/check_package.py tar "$tarball"
python3 tools/notices.py check deb "$deb" build
python3 tools/notices.py check tar "$tarball" build

work=$(mktemp -d "${TMPDIR:-/tmp}/riftgame-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/installed" "$work/elsewhere" "$work/unpacked"
dpkg-deb -x "$deb" "$work/installed"
tar -C "$work/unpacked" -xzf "$tarball"

# Every file and link with its size, time and mode, and every folder (whose time changes when
# the game folder is also the working folder).
snapshot() { (cd "$1" && find . \( -type d -printf '%p\n' \) -o -printf '%p %s %T@ %m\n' | sort); }

# Runs each shipped level through --check-level and level 1 for a few frames in a hidden
# window: $1 the program, $2 the data folder, $3 the working folder.
play() {
  local program=$1 data=$2 folder=$3 before
  before=$(snapshot "$data")
  for level in "$data"/level/*.xml; do
    (cd "$folder" && "$program" --check-level "$level")
  done
  # What a run keeps for the next one goes to a folder of this check, not the tester's own.
  (cd "$folder" && XDG_STATE_HOME="$work/state" LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
     "$program" 1 --hidden --fixed-dt 0.0166667 --frames 5 --screenshot 4:shot.png < /dev/null > "$work/run.log" 2>&1) ||
    { cat "$work/run.log"; echo "the hidden run of level 1 failed"; exit 1; }
  [ -s "$folder/shot.png" ] || { echo "the screenshot is not in the working folder $folder"; exit 1; }
  rm "$folder/shot.png"
  [ "$(snapshot "$data")" = "$before" ] || { echo "the run changed $data"; exit 1; }
}

echo "== the .deb's layout, unpacked, from another folder"
play "$work/installed/usr/games/riftgame" "$work/installed/usr/share/games/riftgame" "$work/elsewhere"
grep -q "game data from $work/installed/usr/share/games/riftgame" "$work/run.log" ||
  { cat "$work/run.log"; echo "the installed game did not read its installed data"; exit 1; }
echo "== the .tar.gz's game folder, from inside it"
play "./bin/riftgame" "$work/unpacked/riftgame" "$work/unpacked/riftgame"
echo "packages checked: $deb $tarball"
