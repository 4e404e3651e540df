#!/usr/bin/python3
"""The frame rate a player gets: levels 1-3 played to their goal by the time-stamped
scripts of the test suite (tests/fixtures/playthrough/timed) with the real clock, at
the default window, once with render_scale = auto and once with render_scale = 1.

Each run records its frame times (riftgame --record), counted from the level's first
frame. An auto run starts as on a first start (no kept scale) and is then played again
as the next start would be, at the scale the first run settled on and kept. Prints, per
level and setting: median and 10th-percentile frames per second, the longest frame, the
scale auto settled on (the last change the game logged), whether the goal was reached,
and the game's process CPU time per frame with the frame rates that CPU time allows on
2 idle cores (all of it spread over both, or none of it); the processor and the time
the host took from this machine (steal, /proc/stat) during the runs. Appends the rows to
a CSV file. Needs a display: tools/bench.sh fps runs it under xvfb-run.

usage: tools/fps.py [--game DIR] [--csv FILE] [--levels 1 2 3] [--scales auto 1]
                    [--width 1280] [--height 720] [--target-fps 30] [--no-next-start]
"""
import argparse
import csv
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NEXT_START = "auto (next start)"


def cpu_times():
    """The machine's CPU time counters (first line of /proc/stat): all of them and steal."""
    with open("/proc/stat") as f:
        values = [int(v) for v in f.readline().split()[1:]]
    return sum(values[:8]), values[7]


def processor():
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                return f"{line.split(':', 1)[1].strip()}, {os.cpu_count()} cores"
    return f"unknown processor, {os.cpu_count()} cores"


def percentile(values, fraction):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    return ordered[min(len(ordered) - 1, int(fraction * (len(ordered) - 1) + 0.5))]


def cut_script(text, seconds):
    """The script's moves before `seconds`, then Escape: a short run that still plays the level."""
    kept = [line for line in text.splitlines()
            if not line.startswith("@") or float(line.split()[0][1:]) < seconds]
    return "\n".join(kept) + "\n@%.4f key press ESCAPE\n" % seconds


def play(game, level, setting, width, height, target_fps, state, seconds=None):
    """One playthrough; state is the player's state folder, where auto keeps its scale."""
    scale = "auto" if setting == NEXT_START else setting
    folder = tempfile.mkdtemp(prefix="riftgame-fps-")
    try:
        os.makedirs(os.path.join(folder, "bin"))
        os.symlink(os.path.join(game, "bin", "riftgame"), os.path.join(folder, "bin", "riftgame"))
        for entry in ("level", "models", "shader", "sound", "gameinfo.txt"):
            os.symlink(os.path.join(game, entry), os.path.join(folder, entry))
        with open(os.path.join(folder, "config.ini"), "w") as f:
            f.write(f"screen_width = {width}\nscreen_height = {height}\n"
                    f"render_scale = {scale}\ntarget_fps = {target_fps}\n")
        with open(os.path.join(ROOT, "tests", "fixtures", "playthrough", "timed", f"level{level:02d}.txt")) as f:
            script = f.read()
        with open(os.path.join(folder, "script.txt"), "w") as f:
            f.write(cut_script(script, seconds) if seconds else script)
        # A state folder of the level's own, never the tester's: the first auto run starts at
        # full scale as on a first start, the next start at the scale it kept there.
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy", XDG_STATE_HOME=state)
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        started = time.monotonic()
        run = subprocess.run(["bin/riftgame", str(level), "--script", "script.txt", "--record", "clock.txt"],
                             cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True, errors="replace", timeout=900)
        wall = time.monotonic() - started
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        frames = []
        with open(os.path.join(folder, "clock.txt")) as f:
            for line in f:
                words = line.split()
                if len(words) == 3 and words[1] == "dt":
                    frames.append(float(words[2]))
        measured = [dt for dt in frames if dt > 0]
        scales = re.findall(r"render scale ([0-9.]+) \(auto", run.stdout)
        fps = [1.0 / dt for dt in measured]
        return {
            "level": level,
            "setting": setting,
            "frames": len(frames),
            "median_fps": statistics.median(fps) if fps else float("nan"),
            "p10_fps": percentile(fps, 0.1),
            "longest_frame_ms": 1000.0 * max(measured) if measured else float("nan"),
            "start_scale": float(scales[0]) if scales and "remembered" in run.stdout else 1.0,
            "settled_scale": float(scales[-1]) if scales else (1.0 if scale == "auto" else float(scale)),
            "scale_changes": len(scales) - ("remembered" in run.stdout),
            "goal_reached": run.returncode == level + 1,
            "wall_s": wall,
            "cpu_ms_per_frame": 1000.0 * cpu / max(1, len(frames)),
        }
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "rift"))
    parser.add_argument("--csv", default="")
    parser.add_argument("--levels", nargs="+", type=int, default=[1, 2, 3])
    parser.add_argument("--scales", nargs="+", default=["auto", "1"])
    parser.add_argument("--width", type=int, default=1280)
    parser.add_argument("--height", type=int, default=720)
    parser.add_argument("--target-fps", type=float, default=30)
    parser.add_argument("--no-next-start", action="store_true", help="play each auto run once only")
    parser.add_argument("--seconds", type=float, default=None,
                        help="end each run after this many seconds of its script (a check that the tool works)")
    args = parser.parse_args()
    game = os.path.abspath(args.game)
    if not os.path.exists(os.path.join(game, "bin", "riftgame")):
        sys.exit(f"no game in {game} (build it first)")

    load = open("/proc/loadavg").read().split()[:3]
    print(f"{processor()}; {args.width}x{args.height}, target {args.target_fps:g} fps, "
          f"load before: {' '.join(load)}")
    header = (f"{'level':>5} {'setting':>16} {'frames':>6} {'median fps':>10} {'p10 fps':>8} {'longest ms':>10} "
              f"{'start':>5} {'scale':>6} {'changes':>7} {'goal':>5} {'wall s':>7} {'cpu ms/frame':>12} "
              f"{'idle fps 2 cores':>17}")
    print(header)
    rows = []
    started = time.monotonic()
    total_before, steal_before = cpu_times()
    for level in args.levels:
        settings = []
        for scale in args.scales:
            settings.append(scale)
            if scale == "auto" and not args.no_next_start:
                settings.append(NEXT_START)
        state = tempfile.mkdtemp(prefix="riftgame-fps-state-")
        try:
            for setting in settings:
                r = play(game, level, setting, args.width, args.height, args.target_fps, state, args.seconds)
                rows.append(r)
                cpu = r["cpu_ms_per_frame"]
                print(f"{r['level']:>5} {r['setting']:>16} {r['frames']:>6} {r['median_fps']:>10.1f} "
                      f"{r['p10_fps']:>8.1f} {r['longest_frame_ms']:>10.0f} {r['start_scale']:>5.2f} "
                      f"{r['settled_scale']:>6.2f} {r['scale_changes']:>7} {str(r['goal_reached']):>5} "
                      f"{r['wall_s']:>7.1f} {cpu:>12.1f} {1000.0 / cpu:>7.1f} - {2000.0 / cpu:<7.1f}", flush=True)
        finally:
            shutil.rmtree(state, ignore_errors=True)
    total_after, steal_after = cpu_times()
    steal = 100.0 * (steal_after - steal_before) / max(1, total_after - total_before)
    load = open("/proc/loadavg").read().split()[:3]
    print(f"load after: {' '.join(load)}; steal during the runs {steal:.1f} %; "
          f"{time.monotonic() - started:.0f} s in all")
    if args.csv:
        fresh = not os.path.exists(args.csv) or os.path.getsize(args.csv) == 0
        with open(args.csv, "a", newline="") as f:
            out = csv.writer(f)
            if fresh:
                out.writerow(list(rows[0].keys()) + ["load", "steal_percent", "processor"])
            machine = processor()
            for r in rows:
                out.writerow(list(r.values()) + [load[0], f"{steal:.1f}", machine])


if __name__ == "__main__":
    main()
