#!/usr/bin/env bash
# Installs the .deb from build/package/ on this machine (needs root; CI), plays it from
# another folder as an unprivileged user, removes it again and checks that nothing is left:
#   - every shipped level passes riftgame --check-level
#   - level 1 runs for a few frames in a hidden window; its screenshot and recording land in
#     the working folder, and the installed files are unchanged (dpkg --verify)
#   - riftstart, as the desktop entry starts it, starts the installed game, which reads the
#     installed data
#   - after removal: the package, its files and any package it pulled in are gone
# Refuses to run when riftgame is installed already. Builds the package if there is none.
set -euo pipefail
# Unattended: a stop message goes to the log only, never to a box that waits for a person.
export RIFT_STOP_MESSAGE_FILE="${RIFT_STOP_MESSAGE_FILE:-/dev/null}"
cd "$(dirname "$0")/.."
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if dpkg-query -W -f='${Status}' riftgame 2> /dev/null | grep -q "installed"; then
  echo "riftgame is installed already; remove it first (this test removes what it installs)"
  exit 1
fi
ls build/package/riftgame_*.deb > /dev/null 2>&1 || ./tools/package.sh > /dev/null
deb=$(realpath build/package/riftgame_*.deb)

work=$(mktemp -d "${TMPDIR:-/tmp}/riftgame-install-XXXXXX")
packages_before=$work/packages-before
dpkg-query -W -f='${Package}\n' | sort > "$packages_before"
installed=0
pulled=()  # packages the installation pulled in, removed with it
remove_everything() {
  if [ "$installed" = 1 ]; then
    $SUDO apt-get purge -y -qq riftgame "${pulled[@]}" > /dev/null
    installed=0
  fi
}
trap 'remove_everything; rm -rf "$work"' EXIT

echo "== installing $deb"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$deb" > "$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; exit 1; }
installed=1
mapfile -t pulled < <(dpkg-query -W -f='${Package}\n' | sort | comm -13 "$packages_before" - | grep -vx riftgame || true)
[ ${#pulled[@]} -eq 0 ] || echo "pulled in: ${pulled[*]}"
dpkg -L riftgame | sort > "$work/files"

# The player: an unprivileged user (nobody) in a folder of their own, when we are root.
player=$work/player
mkdir -p "$player"
as_player=()
if [ "$(id -u)" -eq 0 ] && id nobody > /dev/null 2>&1; then
  chown nobody "$player"
  chmod 0755 "$work"
  as_player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env HOME="$player")
fi
play() { (cd "$player" && "${as_player[@]}" "$@"); }

echo "== every shipped level"
for level in /usr/share/games/riftgame/level/*.xml; do
  play /usr/games/riftgame --check-level "$level"
done

echo "== level 1 in a hidden window from $player"
export LIBGL_ALWAYS_SOFTWARE=1
play xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" /usr/games/riftgame 1 --hidden --fixed-dt 0.0166667 --frames 5 \
  --screenshot 4:shot.png --record session.txt < /dev/null > "$work/run.log" 2>&1 ||
  { cat "$work/run.log"; echo "the hidden run failed"; exit 1; }
grep -q "game data from /usr/share/games/riftgame" "$work/run.log" || { cat "$work/run.log"; exit 1; }
[ -s "$player/shot.png" ] && [ -s "$player/session.txt" ] ||
  { echo "the screenshot and the recording are not in the working folder"; exit 1; }
dpkg --verify riftgame || { echo "running the game changed the installed files"; exit 1; }

echo "== riftstart from $player"
# The launcher plays until the player stops; a few seconds show that it started the installed game.
play env PATH="/usr/games:$PATH" timeout -s INT 20 xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" riftstart < /dev/null > "$work/launcher.log" 2>&1 || true
grep -q "^start" "$work/launcher.log" && grep -q "game data from /usr/share/games/riftgame" "$work/launcher.log" ||
  { cat "$work/launcher.log"; echo "riftstart did not start the installed game"; exit 1; }

echo "== removing"
remove_everything
dpkg-query -W -f='${Status}\n' riftgame 2> /dev/null | grep -q "^install ok installed" && { echo "riftgame is still installed"; exit 1; }
left=()
while IFS= read -r path; do
  [ -e "$path" ] && [ ! -d "$path" ] && left+=("$path")
done < "$work/files"
for folder in /usr/share/games/riftgame /usr/share/doc/riftgame; do [ -e "$folder" ] && left+=("$folder"); done
[ ${#left[@]} -eq 0 ] || { printf 'left behind: %s\n' "${left[@]}"; exit 1; }
for package in "${pulled[@]}"; do
  dpkg-query -W -f='${Status}\n' "$package" 2> /dev/null | grep -q "^install ok installed" &&
    { echo "$package, pulled in by the installation, is still installed"; exit 1; }
done
echo "installed, played and removed cleanly: $deb"
