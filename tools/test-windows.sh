#!/usr/bin/env bash
# Builds the Windows game folder and runs its tests under wine (CTest label "wine"):
# a wine prefix in a temporary folder and a private X server, both removed afterwards.
# The picture test compares with the Linux build (built here if ./build lacks it).
# Extra arguments go to ctest (e.g. -R launcher).
# --startup-soak N instead runs only the start-up case with N starts (keys and clicks while
# the game starts; about 10 s a start), outside ctest's time limit.
set -euo pipefail
cd "$(dirname "$0")/.."
soakTries=""
if [ "${1:-}" = "--startup-soak" ]; then
  soakTries="${2:?--startup-soak needs a number of starts}"
  shift 2
fi

./tools/windows/install-packages.sh test
./tools/build-windows.sh --tests
[ -x build/rift/bin/riftgame ] || ./tools/build.sh

scratch=$(mktemp -d)
xvfbPid=""
cleanUp() {
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && wineserver -k 2> /dev/null || true
  [ -n "$xvfbPid" ] && kill "$xvfbPid" 2> /dev/null || true
  rm -rf "$scratch"
}
trap cleanUp EXIT

# A display of our own, larger than the game's window (wine shrinks a window the size of the screen).
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3> "$scratch/display" 2> /dev/null &
xvfbPid=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"

export WINEPREFIX="$scratch/wine" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer dialogs while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
started=$SECONDS
wineboot --init > /dev/null 2>&1
# A crash ends the program with its exception code instead of starting the debugger.
wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f > /dev/null 2>&1 || true
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f > /dev/null 2>&1
wineserver -w
echo "wine prefix ready in $((SECONDS - started)) s"

export RIFT_LINUX_GAME="$PWD/build/rift" LIBGL_ALWAYS_SOFTWARE=1
if [ -n "$soakTries" ]; then
  RIFT_WINDOWS_GAME="$PWD/build-windows/rift" RIFT_FAKE_GAME="$PWD/build-windows/tests/windows/fakegame.exe" \
    RIFT_BOX_READER="$PWD/build-windows/tests/windows/messageboxreader.exe" RIFT_SOURCE_DIR="$PWD" \
    RIFT_DESKTOP_KEEPER="$PWD/build-windows/tests/windows/desktopkeeper.exe" \
    RIFT_STARTUP_TRIES="$soakTries" bash tests/windows/wine_test.sh startup-keys
  exit
fi
ctest --test-dir build-windows -L wine --output-on-failure "$@"
