#!/usr/bin/python3
"""The frame rate a player gets: levels 1-3 played to their goal by the time-stamped
scripts of the test suite (tests/fixtures/playthrough/timed) with the real clock, at
the default window, once with render_scale = auto and once with render_scale = 1.

Each run records its frame times (riftgame --record); the first frames (start-up) are
left out. Prints, per level and setting: median and 10th-percentile frames per second,
the scale auto settled on (the last change the game logged), whether the goal was
reached, and the game's process CPU time per frame with the frame rates that CPU time
allows on 2 idle cores (all of it spread over both, or none of it). Appends the rows
to a CSV file. Needs a display: tools/bench.sh fps runs it under xvfb-run.

usage: tools/fps.py [--game DIR] [--csv FILE] [--levels 1 2 3] [--scales auto 1]
                    [--width 1280] [--height 720] [--target-fps 30]
"""
import argparse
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
START_UP_FRAMES = 5


def percentile(values, fraction):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    return ordered[min(len(ordered) - 1, int(fraction * (len(ordered) - 1) + 0.5))]


def play(game, level, scale, width, height, target_fps):
    folder = tempfile.mkdtemp(prefix="riftgame-fps-")
    try:
        os.makedirs(os.path.join(folder, "bin"))
        os.symlink(os.path.join(game, "bin", "riftgame"), os.path.join(folder, "bin", "riftgame"))
        for entry in ("level", "models", "shader", "sound", "gameinfo.txt"):
            os.symlink(os.path.join(game, entry), os.path.join(folder, entry))
        with open(os.path.join(folder, "config.ini"), "w") as f:
            f.write(f"screen_width = {width}\nscreen_height = {height}\n"
                    f"render_scale = {scale}\ntarget_fps = {target_fps}\n")
        shutil.copy(os.path.join(ROOT, "tests", "fixtures", "playthrough", "timed", f"level{level:02d}.txt"),
                    os.path.join(folder, "script.txt"))
        # A state folder of the run's own: auto starts at full scale as on a first start, and the
        # scale it settles on is not kept for the tester's own game.
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy",
                   XDG_STATE_HOME=os.path.join(folder, "state"))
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
        measured = [dt for dt in frames[START_UP_FRAMES:] if dt > 0]
        scales = re.findall(r"render scale ([0-9.]+) \(auto", run.stdout)
        fps = [1.0 / dt for dt in measured]
        return {
            "level": level,
            "setting": scale,
            "frames": len(frames),
            "median_fps": statistics.median(fps) if fps else float("nan"),
            "p10_fps": percentile(fps, 0.1),
            "settled_scale": float(scales[-1]) if scales else (1.0 if scale == "auto" else float(scale)),
            "scale_changes": len(scales),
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
    args = parser.parse_args()
    game = os.path.abspath(args.game)
    if not os.path.exists(os.path.join(game, "bin", "riftgame")):
        sys.exit(f"no game in {game} (build it first)")

    load = open("/proc/loadavg").read().split()[:3]
    print(f"{args.width}x{args.height}, target {args.target_fps:g} fps, load before: {' '.join(load)}")
    header = (f"{'level':>5} {'setting':>7} {'frames':>6} {'median fps':>10} {'p10 fps':>8} {'scale':>6} "
              f"{'changes':>7} {'goal':>5} {'wall s':>7} {'cpu ms/frame':>12} {'idle fps 2 cores':>17}")
    print(header)
    rows = []
    started = time.monotonic()
    for level in args.levels:
        for scale in args.scales:
            r = play(game, level, scale, args.width, args.height, args.target_fps)
            rows.append(r)
            cpu = r["cpu_ms_per_frame"]
            print(f"{r['level']:>5} {r['setting']:>7} {r['frames']:>6} {r['median_fps']:>10.1f} {r['p10_fps']:>8.1f} "
                  f"{r['settled_scale']:>6.2f} {r['scale_changes']:>7} {str(r['goal_reached']):>5} {r['wall_s']:>7.1f} "
                  f"{cpu:>12.1f} {1000.0 / cpu:>7.1f} - {2000.0 / cpu:<7.1f}", flush=True)
    load = open("/proc/loadavg").read().split()[:3]
    print(f"load after: {' '.join(load)}; {time.monotonic() - started:.0f} s in all")
    if args.csv:
        fresh = not os.path.exists(args.csv) or os.path.getsize(args.csv) == 0
        with open(args.csv, "a") as f:
            if fresh:
                f.write(",".join(rows[0].keys()) + ",load\n")
            for r in rows:
                f.write(",".join(str(v) for v in r.values()) + f",{load[0]}\n")


if __name__ == "__main__":
    main()
