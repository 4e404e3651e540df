#!/usr/bin/env bash
# One test of the Windows build under wine: wine_test.sh CASE
# Run by CTest (label "wine") from tools/test-windows.sh, which provides:
#   WINEPREFIX, DISPLAY           a prepared wine prefix and its own X server
#   RIFT_WINDOWS_GAME             the Windows game folder (build-windows/rift)
#   RIFT_FAKE_GAME                the stand-in game (fakegame.exe)
#   RIFT_LINUX_GAME               the Linux game folder (build/rift), for the picture
#   RIFT_BOX_READER               reads and dismisses a message box (messageboxreader.exe)
#   RIFT_DESKTOP_KEEPER           keeps wine's desktop open (desktopkeeper.exe)
#   RIFT_SOURCE_DIR               the source tree (for the icon picture)
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)

# wine's own background programs stop a moment after the last program ends, and its
# desktop a second after the last program that used it; a program started in that
# moment cannot make a window and fails in glfwInit. A server that stays keeps the
# services running (a server that already runs says so and stays as it is), and the
# keeper keeps the desktop open (desktop_keeper.c).
wineserver -p > /dev/null 2>&1 || true
keeper=""
if [ -n "${RIFT_DESKTOP_KEEPER:-}" ]; then
  wine "$RIFT_DESKTOP_KEEPER" < /dev/null > /dev/null 2>&1 &
  keeper=$!
  sleep 2  # past the closing of a desktop the previous case left, and the new one open
fi
trap '[ -n "$keeper" ] && kill "$keeper" 2> /dev/null; rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# A private copy of the Windows game folder with a small window (wine shrinks a
# window as large as the screen; the tests' X screen is 1920 x 1080).
gameCopy() {
  local folder="$work/$1"
  cp -r "$RIFT_WINDOWS_GAME" "$folder"
  printf 'screen_width = 640\nscreen_height = 360\n' > "$folder/config.ini"
  echo "$folder"
}

# Runs a Windows program in a folder: stdout to out.txt, stderr to err.txt.
# The shell sees only the low 8 bits of the Windows exit code.
winRun() {
  local folder="$1"
  shift
  (cd "$folder" && timeout 300 wine "$@" < /dev/null > out.txt 2> err.txt)
}

# Without carriage returns: Windows programs end their lines with CR LF.
output() { tr -d '\r' < "$1/out.txt"; }

caseHelp() {
  local game
  game=$(gameCopy help)
  winRun "$game" bin/riftgame.exe --help
  local code=$?
  [ "$code" = 0 ] || fail "--help exits $code"
  output "$game" | grep -q -- "--check-level" && output "$game" | grep -q -- "--screenshot" ||
    fail "--help prints no option list: $(output "$game" | head -5)"
  [ "$failures" = 0 ] && pass "--help"
}

caseCheckLevels() {
  local game level code
  game=$(gameCopy check)
  for level in "$game"/level/*.xml; do
    winRun "$game" bin/riftgame.exe --check-level "level/$(basename "$level")"
    code=$?
    [ "$code" = 0 ] && pass "--check-level $(basename "$level")" ||
      fail "--check-level $(basename "$level") exits $code: $(output "$game" | tail -5)"
  done
  # Broken: a model that does not exist and a number that is not one.
  sed -e '0,/<model>[^<]*</s//<model>no_such_model</' -e '0,/<x>[^<]*</s//<x>one</' \
    "$game/level/level01.xml" > "$game/level/broken.xml"
  winRun "$game" bin/riftgame.exe --check-level level/broken.xml
  code=$?
  [ "$code" != 0 ] && output "$game" | grep -q "level/broken.xml: .*not a number: one" &&
    pass "--check-level fails on a broken level (exit $code): $(output "$game" | head -1)" ||
    fail "--check-level on a broken level exits $code: $(output "$game" | tail -5)"
}

caseBrokenLevel() {
  local game code
  game=$(gameCopy broken)
  head -c 300 "$RIFT_WINDOWS_GAME/level/level01.xml" > "$game/level/level01.xml"
  winRun "$game" bin/riftgame.exe 1
  code=$?
  [ "$code" = 65 ] || fail "a truncated level exits $code, not 65"
  output "$game" | grep "\[critical\]" | grep -q "level/level01.xml" ||
    fail "no critical line names the level file: $(output "$game" | tail -5)"
  [ "$failures" = 0 ] && pass "a truncated level 1 exits 65: $(output "$game" | grep "\[critical\]" | head -1)"
}

# F1 with no program registered for text files: the game goes on and says why.
# The prefix has no sound device either: the game runs silent and says so once.
caseF1WithoutViewer() {
  local game code
  game=$(gameCopy noviewer)
  wine reg delete 'HKCR\.txt' /f > /dev/null 2>&1
  printf '3 key press F1\n4 key release F1\n' > "$game/f1.txt"
  winRun "$game" bin/riftgame.exe 1 --fixed-dt 0.0166667 --frames 10 --script f1.txt
  code=$?
  [ "$code" = 0 ] || fail "the run ended with $code"
  output "$game" | grep "\[error\]" | grep -q "gameinfo.txt could not be shown (.*); the file is .*gameinfo.txt" &&
    pass "F1 without a text viewer: $(output "$game" | grep "\[error\]" | head -1)" ||
    fail "no error line for F1: $(output "$game" | grep -i "gameinfo\|error" | head -3)"
  [ "$(output "$game" | grep -c "runs silent")" = 1 ] && pass "no sound device: one warning, the game runs on" ||
    fail "expected one \"runs silent\" warning: $(output "$game" | grep -i "sound\|audio" | head -3)"
}

# An exception out of the frame loop and abort() end the game with 71 and one critical
# line; the C runtime alone would end it with 3, which the launcher plays as level 3.
caseInternalError() {
  local game fault code
  game=$(gameCopy fault)
  for fault in throw:3 abort:3; do
    winRun "$game" bin/riftgame.exe 1 --hidden --fixed-dt 0.02 --frames 20 --test-fault "$fault"
    code=$?
    if [ "$code" != 71 ]; then
      fail "--test-fault $fault: exit code $code, not 71: $(output "$game" | tail -3) $(tail -3 "$game/err.txt")"
    elif [ "$(output "$game" | grep -c "\[critical\]")" != 1 ] ||
      ! output "$game" | grep "\[critical\]" | grep -q "the game stopped on an internal error: "; then
      fail "--test-fault $fault: expected one critical line: $(output "$game" | tail -3)"
    else
      pass "--test-fault $fault exits 71: $(output "$game" | grep "\[critical\]")"
    fi
  done
}

# Runs the box reader for a message box titled $1 (up to $2 seconds) in the background;
# its output goes to $3.
readBoxInBackground() {
  (timeout $(($2 + 30)) wine "$RIFT_BOX_READER" "$1" "$2" > "$3" 2> /dev/null) &
}

# A double-clicked launcher hides its console, and each game has a console of its own that
# closes with it: why they stopped must come in a message box, the same words as the line.
caseStopMessages() {
  local game reader launcherBox box
  # The game, started by the launcher, stops at start-up on a broken level.
  game=$(gameCopy stop-game)
  head -c 300 "$RIFT_WINDOWS_GAME/level/level01.xml" > "$game/level/level01.xml"
  box="$work/game-box.txt"
  readBoxInBackground riftgame 180 "$box"
  reader=$!
  winRun "$game" riftstart.exe
  wait "$reader"
  output "$game" | grep -q "exit last code 65" || fail "the launcher did not report 65: [$(output "$game")]"
  # The game's own console closed with it; the same run with its output in a file gives the line.
  winRun "$game" bin/riftgame.exe 1
  local line
  line=$(output "$game" | grep "\[critical\]" | sed 's/.*\[critical\] //')
  if ! grep -q "level/level01.xml" "$box"; then
    fail "no message box from the game naming the level: [$(cat "$box")]"
  elif [ "$(tr -d '\r' < "$box")" != "$line" ]; then
    fail "the game's box says [$(cat "$box")], its critical line [$line]"
  else
    pass "the game's message box: $(cat "$box")"
  fi

  # The launcher in a console of its own (as from Explorer), which it hides; no game to start.
  launcherBox="$work/launcher-box.txt"
  mkdir -p "$work/stop-launcher"
  cp "$RIFT_WINDOWS_GAME/riftstart.exe" "$work/stop-launcher/"
  readBoxInBackground riftstart 120 "$launcherBox"
  reader=$!
  (cd "$work/stop-launcher" && timeout 300 wine start /wait riftstart.exe < /dev/null > /dev/null 2>&1)
  wait "$reader"
  grep -q 'cannot start .\\bin\\riftgame.exe: ' "$launcherBox" &&
    pass "the launcher's message box: $(cat "$launcherBox")" ||
    fail "no message box from the launcher: [$(cat "$launcherBox")]"
}

# Both programs carry the game's icon (the PNG of data/icons as it is) and version details.
caseResources() {
  local program
  for program in riftstart.exe bin/riftgame.exe; do
    python3 - "$RIFT_WINDOWS_GAME/$program" "$RIFT_SOURCE_DIR/data/icons/riftgame.png" << 'PYTHON' &&
import sys
exe = open(sys.argv[1], "rb").read()
png = open(sys.argv[2], "rb").read()
wide = lambda text: text.encode("utf-16-le")
missing = [what for what, found in (("the icon", png in exe), ("the product name", wide("Tessarite Conflict") in exe),
                                    ("the version", wide("FileVersion") in exe)) if not found]
if missing:
    print("missing: " + ", ".join(missing))
    sys.exit(1)
PYTHON
      pass "$program has the icon and version details" || fail "$program lacks its resources"
  done
}

# The visible windows' names and the focused one, for a report.
windowReport() {
  local window
  for window in $(xdotool search --onlyvisible --name "" 2> /dev/null); do
    printf '[%s] ' "$(xdotool getwindowname "$window" 2> /dev/null)"
  done
  printf 'focus: [%s]' "$(xdotool getwindowfocus getwindowname 2> /dev/null)"
}

# The player's own settings folder in the prefix (%APPDATA%\riftgame).
playerSettingsFolder() {
  local appData
  appData=$(wine cmd /c 'echo %APPDATA%' 2> /dev/null | tr -d '\r')
  echo "$(winepath -u "$appData" 2> /dev/null)/riftgame"
}

# Keys, clicks and F1 pressed while the game is still starting (the window is there, the
# level still loading), many times over: the game must end normally every time.
caseStartupKeys() {
  local tries="${RIFT_STARTUP_TRIES:-10}" game viewer try code id started pid keys=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 w a s d space m r x)
  local playerSettings
  game=$(gameCopy startup)
  playerSettings=$(playerSettingsFolder)
  cp "$RIFT_FAKE_GAME" "$work/viewer.exe"
  viewer=$(winepath -w "$work/viewer.exe" 2> /dev/null)
  wine reg add 'HKCR\.txt' /ve /d riftviewer /f > /dev/null 2>&1
  wine reg add 'HKCR\riftviewer\shell\open\command' /ve /d "\"$viewer\" \"%1\"" /f > /dev/null 2>&1
  local crashes=0 refused=0 closed=0
  for try in $(seq "$tries"); do
    # Every start as a first start: a burst reaches the pause and settings screens, and
    # what it changed there (full screen, say) is saved for the next start.
    rm -rf "$playerSettings"
    (cd "$game" && timeout 300 wine bin/riftgame.exe 1 < /dev/null > out.txt 2> err.txt) &
    pid=$!
    id=""
    started=$SECONDS
    until [ -n "$id" ] || ! kill -0 "$pid" 2> /dev/null || [ $((SECONDS - started)) -ge 120 ]; do
      id=$(xdotool search --onlyvisible --name "^Tessarite Conflict$" 2> /dev/null | head -n 1)
    done
    # A burst from the moment the window exists: clicks and keys while the level loads.
    local burst
    for burst in $(seq 40); do
      xdotool mousemove --window "$id" $((RANDOM % 600 + 20)) $((RANDOM % 300 + 20)) click $((RANDOM % 3 + 1)) \
        key "${keys[RANDOM % ${#keys[@]}]}" 2> /dev/null
      kill -0 "$pid" 2> /dev/null || break
    done
    # Then Escape until it ends (the first frames may not have run yet).
    # (wine activates a window on a click; the burst may have left another one active.)
    until ! kill -0 "$pid" 2> /dev/null || [ $((SECONDS - started)) -ge 120 ]; do
      id=$(xdotool search --onlyvisible --name "^Tessarite Conflict$" 2> /dev/null | head -n 1)
      [ -n "$id" ] && pressKey "$id" Escape
      sleep 1
    done
    # Escape reaches the game only through wine's keyboard focus, which the burst may have
    # left with a window this test cannot see. Closing the window (taskkill without /F
    # asks the program's windows to close) still ends a game whose frames run normally;
    # a game that hangs does not end, and fails below.
    if kill -0 "$pid" 2> /dev/null; then
      echo "try $try: Escape did not end it; windows: $(windowReport); the game's last lines:"
      output "$game" | tail -4
      closed=$((closed + 1))
      wine taskkill /im riftgame.exe > /dev/null 2>&1
    fi
    wait "$pid"
    code=$?
    # The shell sees the low 8 bits: 0xC0000005 reads as 5, which no key of this test gives.
    echo "try $try ended with $code after $((SECONDS - started)) s"
    # Now and then wine's desktop refuses a program's very first (hidden) window, before
    # the game has a window of its own: the game stops with 70 and says so. Not a crash,
    # and no key reached it; only many of them would be a fault of ours.
    if [ "$code" = 70 ] && output "$game" | grep -q "Failed to create helper window"; then
      refused=$((refused + 1))
      continue
    fi
    # Clicks on the pause screen's list of levels play the level clicked, as its digit would.
    if [ "$code" -ge 1 ] && [ "$code" -le 9 ] && output "$game" | grep -q "level $code chosen from the pause screen"; then
      continue
    fi
    if [ "$code" != 0 ]; then
      crashes=$((crashes + 1))
      fail "try $try ended with $code: $(tail -5 "$game/err.txt") $(output "$game" | tail -3)"
    fi
  done
  [ $((refused * 4)) -le "$tries" ] || fail "wine refused the first window in $refused of $tries starts"
  [ "$crashes" = 0 ] && pass "$tries starts with keys and clicks during start-up ended normally" \
    "($refused refused by wine before any window, $closed closed after Escape did not reach them)"
}

# Level 1 at a fixed frame time on both builds; the pictures may differ by rounding only.
caseScreenshot() {
  local frames=30 allowed=1.0 game linux code
  game=$(gameCopy picture)
  # Both pictures at the scale a first start takes: no scale kept by an earlier run.
  forgetSettledScales
  winRun "$game" bin/riftgame.exe 1 --fixed-dt 0.0166667 --frames "$((frames + 1))" --screenshot "$frames:windows.png"
  code=$?
  [ "$code" = 0 ] && [ -f "$game/windows.png" ] || { fail "the Windows game took no picture (exit $code)"; return; }
  linux="$work/linux"
  mkdir -p "$linux"
  cp -r "$RIFT_LINUX_GAME"/. "$linux/"
  cp "$game/config.ini" "$linux/config.ini"
  (cd "$linux" && XDG_STATE_HOME="$work/state" LIBGL_ALWAYS_SOFTWARE=1 timeout 300 ./bin/riftgame 1 --fixed-dt 0.0166667 --frames "$((frames + 1))" \
    --screenshot "$frames:linux.png" < /dev/null > out.txt 2>&1)
  [ -f "$linux/linux.png" ] || { fail "the Linux game took no picture: $(tail -5 "$linux/out.txt")"; return; }
  cp "$game/windows.png" "$linux/linux.png" "${RIFT_WINE_ARTIFACTS:-$work}/" 2> /dev/null
  python3 "$here/compare_screenshots.py" "$game/windows.png" "$linux/linux.png" "$allowed" &&
    pass "level 1 looks as on Linux" || fail "level 1 looks different from the Linux build's"
}

# Where the Windows game keeps the render scales the levels settled on (none yet: nothing).
settledScalesFile() {
  find "$WINEPREFIX/drive_c/users" -path '*/riftgame/settled-render-scales.txt' 2> /dev/null | head -n 1
}
forgetSettledScales() {
  local kept
  kept=$(settledScalesFile)
  [ -z "$kept" ] || rm -f "$kept"
}

# render_scale = auto (the game's default) keeps the scale level 1 settled on in
# %LOCALAPPDATA%\riftgame (this machine's folder, not the roaming %APPDATA%), and the next
# run of level 1 starts there. A fifth of a second a frame takes the scale down on any machine.
caseSettledScale() {
  local game kept
  game=$(gameCopy settled)
  forgetSettledScales
  winRun "$game" bin/riftgame.exe 1 --hidden --fixed-dt 0.2 --frames 50
  kept=$(settledScalesFile)
  if [ -z "$kept" ] || ! tr -d '\r' < "$kept" | grep -qx "level01.xml 640x360 30fps = 0.25"; then
    fail "level 1's scale was not kept: [${kept:-no file}] $(output "$game" | grep "render scale" | tail -3)"
    return
  fi
  case "$kept" in
    */AppData/Local/riftgame/*) pass "the settled scale is kept in ${kept#"$WINEPREFIX"/}" ;;
    *) fail "the settled scale is kept outside the local application data: $kept" ;;
  esac
  winRun "$game" bin/riftgame.exe 1 --hidden --fixed-dt 0.0166667 --frames 4
  output "$game" | grep -qF "render scale 0.25 (auto, remembered for level01.xml at 640x360, aiming at 30 fps)" &&
    pass "the next run of level 1 starts at 0.25" ||
    fail "the next run did not start at the kept scale: $(output "$game" | grep "render scale" | head -3)"
  forgetSettledScales
}

# A player whose user folders have a name beyond ASCII, and a game folder named so too:
# the player's settings (%APPDATA%), the state folder (%LOCALAPPDATA%), the level, its
# models and textures, a script, a recording and a screenshot named on the command line
# are all read or written (Windows' narrow calls would read these names in the ANSI code page).
caseUnicodePaths() {
  local game home roaming localData code kept
  game="$work/jeu_é_游戏"
  home="$work/joueur_été_玩家"
  cp -r "$RIFT_WINDOWS_GAME" "$game"
  printf 'screen_width = 640\nscreen_height = 360\n' > "$game/config.ini"
  mkdir -p "$home/Roaming/riftgame" "$home/Local"
  printf 'music_volume = 37\nrender_scale = auto\n' > "$home/Roaming/riftgame/config.ini"
  printf '3 key press W\n6 key release W\n' > "$game/script_é_游戏.txt"
  roaming=$(winepath -w "$home/Roaming" 2> /dev/null)
  localData=$(winepath -w "$home/Local" 2> /dev/null)
  # cmd sets the two folders for the game alone (wine fills them in from its own profile,
  # whatever the Unix environment says). No spaces in the names: cmd would need quotes.
  playUnicode() {
    (cd "$game" && timeout 300 wine cmd /c "set APPDATA=$roaming&& set LOCALAPPDATA=$localData&& bin\\riftgame.exe $*" \
      < /dev/null > out.txt 2> err.txt)
  }
  playUnicode 1 --hidden --fixed-dt 0.2 --frames 50 --script script_é_游戏.txt --record rec_é_游戏.txt \
    --screenshot 48:shot_é_游戏.png
  code=$?
  [ "$code" = 0 ] || fail "the game in the folder \"jeu_é_游戏\" exits $code: $(output "$game" | tail -5)"
  # Held whole before grep: with pipefail, a grep -q that stops at an early line would
  # fail the pipe of a long output.
  local log
  log=$(output "$game")
  if grep -qF "Config file $roaming\riftgame\config.ini was read successfully" <<< "$log" &&
    grep -q "music_volume = 37" <<< "$log"; then
    pass "the player's settings are read from %APPDATA% under \"joueur_été_玩家\""
  else
    fail "the player's settings were not read from $roaming: $(output "$game" | grep -iE "settings|config|music_volume" | head -5)"
  fi
  kept="$home/Local/riftgame/settled-render-scales.txt"
  [ -f "$kept" ] && tr -d '\r' < "$kept" | grep -qx "level01.xml 640x360 30fps = 0.25" &&
    pass "the state folder under \"joueur_été_玩家\" keeps the settled scale" ||
    fail "no settled scale in $kept: $(output "$game" | grep "render scale" | tail -2)"
  [ -s "$game/shot_é_游戏.png" ] && pass "the screenshot \"shot_é_游戏.png\" was written" ||
    fail "no screenshot \"shot_é_游戏.png\": $(ls "$game" | tr '\n' ' ')"
  # (a script that cannot be opened stops the game with 64)
  [ -s "$game/rec_é_游戏.txt" ] && grep -q " dt " "$game/rec_é_游戏.txt" &&
    pass "the script \"script_é_游戏.txt\" was read and the recording \"rec_é_游戏.txt\" written" ||
    fail "no recording of the script: $(ls "$game" | tr '\n' ' ')"
  playUnicode 1 --hidden --fixed-dt 0.0166667 --frames 4
  log=$(output "$game")
  grep -qF "render scale 0.25 (auto, remembered for level01.xml at 640x360" <<< "$log" &&
    pass "the next run reads the state folder under \"joueur_été_玩家\"" ||
    fail "the next run did not read the kept scale: $(output "$game" | grep "render scale" | head -2)"
  # The level, its models and their textures by the folder's full name.
  playUnicode --check-level "$(winepath -w "$game/level/level01.xml" 2> /dev/null)"
  code=$?
  [ "$code" = 0 ] && pass "--check-level reads level 1 and its models under \"jeu_é_游戏\"" ||
    fail "--check-level under \"jeu_é_游戏\" exits $code: $(output "$game" | tail -5)"
}

# The launcher with the stand-in game: one case per line of exit codes.
caseLauncherFake() {
  local name codes expected calls folder
  while IFS='|' read -r name codes expected calls; do
    folder="$work/launcher-$(echo "$name" | tr -c 'a-z0-9\n' '-')"
    mkdir -p "$folder/bin"
    cp "$RIFT_WINDOWS_GAME/riftstart.exe" "$folder/"
    [ "$codes" = "missing" ] || cp "$RIFT_FAKE_GAME" "$folder/bin/riftgame.exe"
    printf '%b' "$codes" > "$folder/codes.txt"
    winRun "$folder" riftstart.exe
    local got
    got=$(output "$folder")
    if [[ "$got" != $(printf '%b' "$expected") ]]; then
      fail "$name: launcher printed [$got]"
    elif [ -n "$calls" ] && [ "$(tr -d '\r' < "$folder/calls.txt")" != "$(printf '%b' "$calls")" ]; then
      fail "$name: the game was started with [$(cat "$folder/calls.txt")]"
    else
      pass "$name"
    fi
  done << 'EOF'
goal of level 1 then Escape|1 2\n2 0\n|start\nexit last code 2\nexit last code 0|1\n2
level 39 continues, 40 stops|1 39\n39 40\n|start\nexit last code 39\nexit last code 40\nriftgame stopped with code 40, which is not one of its own codes (it may have crashed); the reason is in the game's output above|1\n39
255 stops|1 255\n|start\nexit last code 255\nriftgame stopped with code 255, which is not one of its own codes (it may have crashed); the reason is in the game's output above|1
a crash stops with a message|1 crash\n|start\nthe game was ended by exception 0xC0000005; stopping\nriftgame crashed; the reason is in the game's output above, if it had time to say|1
a missing game stops with a message|missing|start\ncannot start .\\\\bin\\\\riftgame.exe: ?*|
EOF
}

# Waits up to $2 seconds for a visible game window other than $1; prints its id.
waitForGameWindow() {
  local old="$1" deadline=$((SECONDS + $2)) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "^Tessarite Conflict$" 2> /dev/null | head -n 1)
    [ -n "$id" ] && [ "$id" != "$old" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}

waitForWindowGone() {
  local id="$1" deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    xdotool search --onlyvisible --name "^Tessarite Conflict$" 2> /dev/null | grep -qx "$id" || return 0
    sleep 0.5
  done
  return 1
}

# Keys reach the window only once it has the focus, and wine (no window manager here)
# makes a window its active one on a click, a little later on a busy machine: callers
# press again when nothing happened. A left click in the game is harmless.
pressKey() {
  xdotool windowfocus --sync "$1" 2> /dev/null
  xdotool mousemove --window "$1" 100 100 click 1
  sleep 1
  xdotool key "$2"
}

# Presses a key that ends the game until its window goes (at most five times).
pressUntilGone() {
  local attempt
  for attempt in 1 2 3 4 5; do
    pressKey "$1" "$2"
    waitForWindowGone "$1" 15 && return 0
  done
  return 1
}

# Presses a digit that restarts the game until the launcher reports the game's end
# (at most five times). The launcher's own line, not the window, tells: wine may give
# the next game's window the id the last one had.
pressUntilRestarted() {
  local game="$1" window="$2" key="$3" attempt deadline
  for attempt in 1 2 3 4 5; do
    pressKey "$window" "$key"
    deadline=$((SECONDS + 15))
    until grep -q "exit last code" "$game/out.txt" 2> /dev/null || [ $SECONDS -ge $deadline ]; do sleep 0.5; done
    grep -q "exit last code" "$game/out.txt" 2> /dev/null && return 0
  done
  return 1
}

# The real game under the launcher: F1 opens the info text, 3 restarts on level 3,
# Escape stops. Text files open with the stand-in, which notes what it was given.
caseLauncherKeys() {
  local game first second launcher
  stopWine() { wineserver -k; kill "$launcher" 2> /dev/null; }
  game=$(gameCopy keys)
  cp "$RIFT_FAKE_GAME" "$work/viewer.exe"
  local viewer
  viewer=$(winepath -w "$work/viewer.exe" 2> /dev/null)
  wine reg add 'HKCR\.txt' /ve /d riftviewer /f > /dev/null 2>&1
  wine reg add 'HKCR\riftviewer\shell\open\command' /ve /d "\"$viewer\" \"%1\"" /f > /dev/null 2>&1
  (cd "$game" && timeout 600 wine riftstart.exe < /dev/null > out.txt 2> err.txt) &
  launcher=$!

  first=$(waitForGameWindow "" 120) || { fail "no game window within 120 s"; stopWine; return; }
  sleep 3
  local attempt deadline
  for attempt in 1 2 3 4 5; do
    pressKey "$first" F1
    deadline=$((SECONDS + 10))
    until [ -s "$work/viewed.txt" ] || [ $SECONDS -ge $deadline ]; do sleep 0.5; done
    [ -s "$work/viewed.txt" ] && break
  done
  grep -qi "gameinfo.txt" "$work/viewed.txt" 2> /dev/null && pass "F1 opens gameinfo.txt with the text viewer" ||
    fail "F1 opened nothing"

  pressUntilRestarted "$game" "$first" 3 || fail "the game did not end on the key 3"
  waitForWindowGone "$first" 15 || true
  second=$(waitForGameWindow "" 120) || { fail "no second game window"; stopWine; return; }
  # wine shows the command line of a Windows process as its name.
  pgrep -af 'riftgame.exe 3$' > /dev/null && pass "the second run was started with \"3\"" ||
    fail "the second run was not started with \"3\": $(pgrep -af riftgame.exe)"
  sleep 3
  pressUntilGone "$second" Escape || fail "the game window stayed open after Escape"

  # On exit code 0 the game waits for Enter in its console; started from a shell,
  # wine gives it a console window of its own, so the wait is visible there.
  sleep 3
  if ! kill -0 "$launcher" 2> /dev/null; then
    fail "the game did not wait for Enter after Escape"
  else
    local console
    console=$(xdotool search --onlyvisible --name 'riftgame[.]exe$' 2> /dev/null | head -n 1)
    for attempt in 1 2 3 4 5; do
      [ -n "$console" ] && pressKey "$console" Return
      deadline=$((SECONDS + 10))
      while kill -0 "$launcher" 2> /dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.5; done
      kill -0 "$launcher" 2> /dev/null || break
    done
    kill -0 "$launcher" 2> /dev/null && { fail "Enter in the game's console did not end it"; stopWine; }
  fi
  wait "$launcher"
  local log
  log=$(output "$game")
  [ "$log" = "$(printf 'start\nexit last code 3\nexit last code 0')" ] &&
    pass "3 restarts the game, Escape and Enter stop the launcher" || fail "launcher printed [$log]"
}

case "${1:-}" in
  help) caseHelp ;;
  check-levels) caseCheckLevels ;;
  broken-level) caseBrokenLevel ;;
  internal-error) caseInternalError ;;
  stop-messages) caseStopMessages ;;
  resources) caseResources ;;
  startup-keys) caseStartupKeys ;;
  screenshot) caseScreenshot ;;
  settled-scale) caseSettledScale ;;
  unicode-paths) caseUnicodePaths ;;
  f1-without-viewer) caseF1WithoutViewer ;;
  launcher-fake) caseLauncherFake ;;
  launcher-keys) caseLauncherKeys ;;
  *) echo "usage: $0 help|check-levels|broken-level|internal-error|stop-messages|resources|screenshot|settled-scale|unicode-paths|f1-without-viewer|launcher-fake|launcher-keys|startup-keys"; exit 2 ;;
esac
[ "$failures" = 0 ]
