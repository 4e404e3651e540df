#!/bin/sh
# Runs the benchmarks (not part of the tests) under a virtual display and writes the
# results to docs/perf/: frame.csv, scaling.csv, startup.csv, cpu.json, results.md and
# the plots; the pictures of the occlusion comparison go to $BUILD/bench-shots.
# Usage: tools/bench.sh [all|build|machine|frame|scale|scaling|startup|cpu|plot|fps]...
# (fps is not part of all: it plays levels 1-3 with the real clock, which needs an idle machine.)
# Environment: BUILD (build folder, default build-bench), OUT (default docs/perf),
# FRAMES (measured frames per level, default 120), REPEAT (runs per level, default 1),
# FRAME_SCALES (render scales of the frame part, default "1 0.25").
# machine.txt names the processor, the GL renderer and, at the end, the share of CPU time
# the host took from this machine during the run (steal), which the report puts on every table.
set -eu
# Unattended: a stop message goes to the log only, never to a box that waits for a person.
export RIFT_STOP_MESSAGE_FILE="${RIFT_STOP_MESSAGE_FILE:-/dev/null}"
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-bench}
OUT=${OUT:-docs/perf}
FRAMES=${FRAMES:-120}
REPEAT=${REPEAT:-1}
FRAME_SCALES=${FRAME_SCALES:-1 0.25}
parts=${*:-all}
STAT_BEFORE=$(head -1 /proc/stat)

run_x() { xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$@"; }

build() {
    if [ ! -f "$BUILD/CMakeCache.txt" ]; then
        cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DRIFT_BUILD_BENCH=ON -DRIFT_BUILD_TESTS=OFF
    fi
    cmake --build "$BUILD" -j2 --target riftframebench riftcpubench riftstartupbench riftemptywindow riftgame gamedata
}

machine() {
    {
        echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
        echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores"
        echo "gl: $(run_x "$BUILD/bench/riftemptywindow" --renderer 2>/dev/null | head -1)"
        echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
    } > "$OUT/machine.txt"
    MACHINE_WRITTEN=1
}

# The share of all CPU time since this script started that the host took (the 8th counter).
steal_since_start() {
    awk -v a="$STAT_BEFORE" -v b="$(head -1 /proc/stat)" 'BEGIN {
        split(a, x, " "); split(b, y, " "); total = 0
        for (i = 2; i <= 9; i++) total += y[i] - x[i]
        printf "%.1f", (total > 0 ? 100 * (y[9] - x[9]) / total : 0) }'
}

frame() {
    machine
    rm -f "$OUT/frame.csv"
    for r in $(seq "$REPEAT"); do
        for scale in $FRAME_SCALES; do
            for level in 1 2 3 4; do
                run_x "$BUILD/bench/riftframebench" --level "$level" --frames "$FRAMES" --render-scale "$scale" \
                    --csv "$OUT/frame.csv" --shots "$BUILD/bench-shots"
            done
        done
    done
}

# Frame time and picture at every step of render_scale = auto, on every shipped level.
scale() {
    rm -f "$OUT/scale.csv"
    for level in 1 2 3 4; do
        run_x "$BUILD/bench/riftframebench" --level "$level" --frames "${SCALE_FRAMES:-30}" \
            --scale-curve "$OUT/scale.csv" --shots "$BUILD/bench-shots"
    done
}

# The frame rate a player gets (real clock, levels 1-3, auto against scale 1): the game of
# the test build (build/rift), as players get it.
fps() {
    rm -f "$OUT/fps.csv"
    run_x /usr/bin/python3 tools/fps.py --game "${GAME:-build/rift}" --csv "$OUT/fps.csv" | tee "$OUT/fps.txt"
}

scaling() {
    rm -f "$OUT/scaling.csv"
    for objects in 10 100 1000; do
        for lights in 1 8 32; do
            run_x "$BUILD/bench/riftframebench" --generate "$objects,$lights" --frames "$FRAMES" \
                --ssao-repetitions 2 --csv "$OUT/scaling.csv"
        done
    done
    # The same big level without frustum culling: what culling saves the geometry pass.
    run_x "$BUILD/bench/riftframebench" --generate 1000,8 --culling off --frames "$FRAMES" \
        --ssao-repetitions 2 --csv "$OUT/scaling.csv"
}

startup() { run_x "$BUILD/bench/riftstartupbench" 5 "$OUT/startup.csv"; }

cpu() {
    run_x "$BUILD/bench/riftcpubench" --benchmark_out="$PWD/$OUT/cpu.json" --benchmark_out_format=json \
        --benchmark_min_time=0.2
}

plot() { /usr/bin/python3 tools/plot_bench.py "$OUT"; }

mkdir -p "$OUT"
MACHINE_WRITTEN=0
WANT_PLOT=0
# The report comes last, after the run's steal is known, wherever plot stands in the list.
for part in $parts; do
    case "$part" in
        all) build; frame; scale; scaling; startup; cpu; WANT_PLOT=1 ;;
        plot) WANT_PLOT=1 ;;
        build|machine|frame|scale|scaling|startup|cpu|fps) "$part" ;;
        *) echo "unknown part: $part (all, build, frame, scale, scaling, startup, cpu, plot, fps)" >&2; exit 64 ;;
    esac
done
if [ "$MACHINE_WRITTEN" = 1 ]; then
    echo "steal: $(steal_since_start) % of the machine's CPU time during this run ($parts)" >> "$OUT/machine.txt"
fi
if [ "$WANT_PLOT" = 1 ]; then plot; fi
