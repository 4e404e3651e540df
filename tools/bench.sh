#!/bin/sh
# Runs the benchmarks (not part of the tests) under a virtual display and writes the
# results to docs/perf/: frame.csv, scaling.csv, startup.csv, cpu.json, results.md and
# the plots; the pictures of the occlusion comparison go to $BUILD/bench-shots.
# Usage: tools/bench.sh [all|build|machine|frame|scale|scaling|startup|cpu|plot|fps]...
# (fps is not part of all: it plays levels 1-3 with the real clock, which needs an idle machine.)
# Environment: BUILD (build folder, default build-bench), OUT (default docs/perf),
# FRAMES (measured frames per level, default 120), REPEAT (runs per level, default 1).
set -eu
# Unattended: a stop message goes to the log only, never to a box that waits for a person.
export RIFT_STOP_MESSAGE_FILE="${RIFT_STOP_MESSAGE_FILE:-/dev/null}"
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-bench}
OUT=${OUT:-docs/perf}
FRAMES=${FRAMES:-120}
REPEAT=${REPEAT:-1}
parts=${*:-all}

run_x() { xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$@"; }

build() {
    if [ ! -f "$BUILD/CMakeCache.txt" ]; then
        cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DRIFT_BUILD_BENCH=ON -DRIFT_BUILD_TESTS=OFF
    fi
    cmake --build "$BUILD" -j2 --target riftframebench riftcpubench riftstartupbench riftgame gamedata
}

machine() {
    {
        echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
        echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores"
        echo "gl: $(run_x glxinfo -B 2>/dev/null | grep -m1 'OpenGL renderer' | cut -d: -f2 | sed 's/^ //')"
        echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
    } > "$OUT/machine.txt"
}

frame() {
    machine
    rm -f "$OUT/frame.csv"
    for r in $(seq "$REPEAT"); do
        for level in 1 2 3 4; do
            run_x "$BUILD/bench/riftframebench" --level "$level" --frames "$FRAMES" \
                --csv "$OUT/frame.csv" --shots "$BUILD/bench-shots"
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
for part in $parts; do
    case "$part" in
        all) build; frame; scale; scaling; startup; cpu; plot ;;
        build|machine|frame|scale|scaling|startup|cpu|plot|fps) "$part" ;;
        *) echo "unknown part: $part (all, build, frame, scale, scaling, startup, cpu, plot, fps)" >&2; exit 64 ;;
    esac
done
