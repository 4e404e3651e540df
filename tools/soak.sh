#!/usr/bin/env bash
# Soak run: plays every shipped level with a seeded random input script (tools/make_soak_script.py)
# at a fixed frame time, under a virtual X display with GL debug output on, in a temporary game
# folder with a small window. Fails on a crash, a hang, a "GL error" line, a sanitizer report or
# memory that keeps growing after warm-up (the C heap in use, sampled by tools/heap_probe.c;
# resident memory for a sanitized game); prints both growths per 1,000 frames. A few one-off
# rises (a sound cue decoded on its first play) are set aside and named; see tools/soak_monitor.py.
#
#   tools/soak.sh [--frames N] [--levels "1 2 3 4"] [--seed S] [--game-dir DIR] [--out DIR]
#     --frames N     frames per level (default 20000)
#     --levels L     levels to play (default "1 2 3 4"; 4 is the sandbox)
#     --seed S       seed of the input scripts (level L uses S * 100 + L)
#     --game-dir D   built game folder (default build/rift; build-asan/rift soaks the sanitized game)
#     --out D        where logs, scripts and samples go (default build-soak/soak-<date>)
#     --max-growth-kb K   allowed memory growth per 1,000 frames after warm-up (default 16)
# If random input happens to reach a level's goal, the level is played again with the next seed
# for the frames still missing (up to three runs).
set -euo pipefail
# Unattended: a stop message goes to the log only, never to a box that waits for a person.
export RIFT_STOP_MESSAGE_FILE="${RIFT_STOP_MESSAGE_FILE:-/dev/null}"
cd "$(dirname "$0")/.."
root=$(pwd)

frames=20000
levels="1 2 3 4"
seed=1
gameDir=$root/build/rift
out=""
maxGrowth=16
while [ $# -gt 0 ]; do
  case "$1" in
    --frames) frames=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --game-dir) gameDir=$(realpath "$2"); shift 2 ;;
    --out) out=$2; shift 2 ;;
    --max-growth-kb) maxGrowth=$2; shift 2 ;;
    *) sed -n '2,17p' "$0" >&2; exit 64 ;;
  esac
done
[ -x "$gameDir/bin/riftgame" ] || { echo "no game at $gameDir/bin/riftgame; build it first (tools/build.sh)" >&2; exit 1; }
out=${out:-$root/build-soak/soak-$(date +%Y%m%d-%H%M%S)}
mkdir -p "$out"
out=$(realpath "$out")
reportEvery=1000

# The game folder: the built game and its data linked, a small window, the frame report on.
folder=$(mktemp -d /tmp/riftgame-soak-XXXXXX)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/bin"
ln -s "$gameDir/bin/riftgame" "$folder/bin/riftgame"
for entry in level models shader sound fonts gameinfo.txt; do
  [ -e "$gameDir/$entry" ] && ln -s "$gameDir/$entry" "$folder/$entry"
done
cat > "$folder/config.ini" <<EOF
screen_width = 320
screen_height = 180
printFPS_in_console = true
printFPS_every_x_frames = $reportEvery
EOF

# Sound runs through the real mixer into nothing.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
export LIBGL_ALWAYS_SOFTWARE=1
# What the runs keep for the next one stays in the soak's folder.
export XDG_STATE_HOME="$folder/state"
# A sanitized game (build-asan) reports leaks at exit; see tools/test-sanitized.sh for why the
# GL driver is loaded up front.
keepDriver=()
heapProbe=()
if ! ldd "$gameDir/bin/riftgame" | grep -q libasan; then
  # The heap in use shows small leaks that resident memory hides (see tools/heap_probe.c).
  cc -shared -fPIC -O2 -pthread "$root/tools/heap_probe.c" -o "$out/heap_probe.so" && heapProbe=(--heap-probe "$out/heap_probe.so")
else
  export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:verify_asan_link_order=0"
  driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
  [ -n "$driver" ] && keepDriver=(env "LD_PRELOAD=$driver")
fi

runUnderDisplay() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$@"; fi
}

failed=0
for level in $levels; do
  done_frames=0
  attempt=0
  while [ "$done_frames" -lt "$frames" ] && [ "$attempt" -lt 3 ]; do
    runSeed=$((seed * 100 + level + attempt * 1000))
    want=$((frames - done_frames))
    script="$out/level$level-seed$runSeed.txt"
    log="$out/level$level-seed$runSeed.log"
    python3 tools/make_soak_script.py --frames "$want" --seed "$runSeed" --report-every "$reportEvery" > "$script"
    status=0
    runUnderDisplay "${keepDriver[@]}" python3 tools/soak_monitor.py --game-folder "$folder" --level "$level" --frames "$want" \
      --script "$script" --report-every "$reportEvery" --max-growth-kb "$maxGrowth" --log "$log" "${heapProbe[@]}" || status=$?
    if [ "$status" -ne 0 ]; then failed=1; break; fi
    read -r reported goal < <(python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); print(s["frames_reported"], int(s["goal_reached"]))' "$log.json")
    if [ "$goal" -eq 1 ]; then
      done_frames=$((done_frames + reported))
      attempt=$((attempt + 1))
    else
      done_frames=$frames
    fi
  done
done
echo "logs, scripts and memory samples: $out"
exit $failed
