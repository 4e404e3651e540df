#!/usr/bin/env python3
"""Runs one riftgame soak run and watches it (called by tools/soak.sh, which sets up the
game folder and the display).

The game's frame statistics report (printFPS_in_console, every --report-every frames)
marks the frame number; at each report the game's resident memory (VmRSS) is sampled.
With --heap-probe (tools/heap_probe.c, preloaded into the game only) the bytes in use on
the C heap are sampled too, and the lowest figure between two reports counts: resident
memory moves in page and arena steps and with the GL driver's code caches, the heap in use
shows a leak of a few bytes per frame.
The run passes when the game ends on its own (exit 0 at the frame limit, or the goal's
level + 1), was not killed by a signal, printed no "GL error" line, no sanitizer report,
and its memory (the heap when probed, else resident) grew no more than --max-growth-kb per
1,000 frames after warm-up.

Prints one summary line beginning "soak level N:" and writes the whole game output and the
samples beside it (--log).
"""
import argparse
import json
import os
import re
import signal
import subprocess
import sys
import time

REPORT_LINE = re.compile(r"FPS: ")
GL_ERROR = "GL error"
SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:")


def resident_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def heap_minima(heap_path, report_times):
    """(frame, lowest heap bytes in use since the previous report) for every report."""
    readings = []
    try:
        with open(heap_path) as heap:
            for line in heap:
                parts = line.split()
                if len(parts) == 2:
                    readings.append((float(parts[0]), int(parts[1])))
    except (OSError, ValueError):
        return []
    minima = []
    start = 0.0
    for frame, at in report_times:
        window = [b for t, b in readings if start <= t <= at]
        if window:
            minima.append((frame, min(window) / 1024.0))
        start = at
    return minima


def slope_per_thousand(samples):
    """Least-squares slope of RSS (kB) over frames, per 1,000 frames."""
    if len(samples) < 2:
        return 0.0
    n = len(samples)
    mean_f = sum(f for f, _ in samples) / n
    mean_r = sum(r for _, r in samples) / n
    var = sum((f - mean_f) ** 2 for f, _ in samples)
    if var == 0:
        return 0.0
    cov = sum((f - mean_f) * (r - mean_r) for f, r in samples)
    return cov / var * 1000.0


def without_steps(samples, step_kb, max_steps):
    """The samples with their one-off rises taken out, and those rises as (frame, kB).

    Things loaded once, on first use, raise memory in one step and never again: a sound cue is
    decoded the first time it plays (the death zone's takes 459 kB), the GL driver compiles a
    new program variant the first time a state combination is drawn. Random input reaches
    some of them only long after warm-up. A rise of at least step_kb between two reports is
    such a step; up to max_steps of them are set aside (and reported), so the slope of the
    rest shows a steady leak. More rises than that are no one-off loads and all count."""
    rises = [(samples[i][1] - samples[i - 1][1], i) for i in range(1, len(samples))]
    big = [(rise, i) for rise, i in rises if rise >= step_kb]
    if not big or len(big) > max_steps:
        return samples, []
    at = {i: rise for rise, i in big}
    adjusted = []
    offset = 0.0
    for i, (frame, kb) in enumerate(samples):
        offset += at.get(i, 0.0)
        adjusted.append((frame, kb - offset))
    return adjusted, [(samples[i][0], round(rise, 1)) for rise, i in sorted(big, key=lambda b: b[1])]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game-folder", required=True)
    parser.add_argument("--level", type=int, required=True)
    parser.add_argument("--frames", type=int, required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--dt", default="0.0166667")
    parser.add_argument("--report-every", type=int, default=1000)
    parser.add_argument("--warmup", type=int, default=5000, help="frames before memory must be flat")
    parser.add_argument("--max-growth-kb", type=float, default=64.0,
                        help="allowed RSS growth per 1,000 frames after warm-up")
    parser.add_argument("--step-kb", type=float, default=100.0,
                        help="a rise at least this big between two reports counts as a one-off load")
    parser.add_argument("--max-steps", type=int, default=3, help="one-off rises set aside before judging the slope")
    parser.add_argument("--timeout", type=float, default=3600.0, help="seconds before the run counts as hung")
    parser.add_argument("--heap-probe", help="shared library that samples the heap (tools/heap_probe.c)")
    parser.add_argument("--log", required=True)
    args = parser.parse_args()

    command = ["./bin/riftgame", str(args.level), "--fixed-dt", args.dt, "--script", os.path.abspath(args.script),
               "--frames", str(args.frames), "--gl-debug", "--hidden"]
    environment = dict(os.environ)
    heap_path = args.log + ".heap"
    if args.heap_probe:
        preload = os.path.abspath(args.heap_probe)
        environment["LD_PRELOAD"] = (preload + " " + environment.get("LD_PRELOAD", "")).strip()
        environment["RIFT_HEAP_FILE"] = heap_path
    started = time.monotonic()
    game = subprocess.Popen(command, cwd=args.game_folder, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, errors="replace", bufsize=1, env=environment)
    samples = []  # (frame, rss kB)
    report_times = []  # (frame, monotonic time of the report)
    gl_errors = []
    sanitizer = []
    reports = 0
    timed_out = False
    with open(args.log, "w") as log:
        for line in game.stdout:
            log.write(line)
            if REPORT_LINE.search(line):
                reports += 1
                report_times.append((reports * args.report_every, time.monotonic()))
                rss = resident_kb(game.pid)
                if rss is not None:
                    samples.append((reports * args.report_every, rss))
            if GL_ERROR in line:
                gl_errors.append(line.strip())
            if SANITIZER.search(line):
                sanitizer.append(line.strip())
            if time.monotonic() - started > args.timeout:
                timed_out = True
                game.send_signal(signal.SIGKILL)
                break
    code = game.wait()
    seconds = time.monotonic() - started

    after_warmup = [s for s in samples if s[0] >= args.warmup]
    growth = slope_per_thousand(after_warmup)
    first = after_warmup[0][1] if after_warmup else None
    last = after_warmup[-1][1] if after_warmup else None
    heap = heap_minima(heap_path, report_times) if args.heap_probe else []
    heap_after_warmup = [s for s in heap if s[0] >= args.warmup]
    heap_growth = slope_per_thousand(heap_after_warmup) if heap_after_warmup else None
    judged = heap_after_warmup if heap_after_warmup else after_warmup
    steady, steps = without_steps(judged, args.step_kb, args.max_steps)
    judged_growth = slope_per_thousand(steady)
    judged_name = "heap in use" if heap_after_warmup else "resident memory"
    frames_seen = reports * args.report_every
    ended_normally = code == 0 or code == args.level + 1
    problems = []
    if timed_out:
        problems.append(f"no end after {args.timeout:.0f} s (hang)")
    elif code < 0:
        problems.append(f"killed by signal {-code} ({signal.Signals(-code).name})")
    elif not ended_normally:
        problems.append(f"exit code {code}")
    if gl_errors:
        problems.append(f"{len(gl_errors)} GL error lines, first: {gl_errors[0]}")
    if sanitizer:
        problems.append(f"sanitizer: {sanitizer[0]}")
    if code == 0 and frames_seen + args.report_every <= args.frames:
        problems.append(f"only {frames_seen} frames reported of {args.frames}")
    if len(judged) >= 3 and judged_growth > args.max_growth_kb:
        problems.append(f"{judged_name} grows {judged_growth:.1f} kB per 1000 frames after warm-up"
                        + (" besides its one-off rises" if steps else ""))

    summary = {
        "level": args.level, "frames": args.frames, "frames_reported": frames_seen, "exit_code": code,
        "goal_reached": code == args.level + 1, "seconds": round(seconds, 1),
        "fps": round(frames_seen / seconds, 1) if seconds > 0 else 0.0,
        "rss_kb_after_warmup_first": first, "rss_kb_last": last,
        "growth_kb_per_1000_frames": round(growth, 2), "gl_errors": len(gl_errors), "samples": samples,
        "heap_kb_after_warmup_first": round(heap_after_warmup[0][1]) if heap_after_warmup else None,
        "heap_kb_last": round(heap_after_warmup[-1][1]) if heap_after_warmup else None,
        "heap_growth_kb_per_1000_frames": round(heap_growth, 3) if heap_growth is not None else None,
        "heap_samples": [(f, round(k, 1)) for f, k in heap],
        "judged": judged_name, "one_off_rises": steps,
        "judged_growth_kb_per_1000_frames_without_rises": round(judged_growth, 3), "problems": problems,
    }
    with open(args.log + ".json", "w") as out:
        json.dump(summary, out, indent=1)
    verdict = "FAILED: " + "; ".join(problems) if problems else "ok"
    goal = " (goal reached)" if summary["goal_reached"] else ""
    heap_text = ""
    if heap_after_warmup:
        heap_text = (f", heap in use {heap_after_warmup[0][1]:.0f} -> {heap_after_warmup[-1][1]:.0f} kB, "
                     f"growth {heap_growth:.2f} kB per 1000 frames")
    rises_text = ""
    if steps:
        rises_text = (f"; {judged_name} without its one-off rises ("
                      + ", ".join(f"+{kb:.0f} kB by frame {frame}" for frame, kb in steps)
                      + f") grows {judged_growth:.2f} kB per 1000 frames")
    print(f"soak level {args.level}: {verdict}; {frames_seen} frames{goal} in {seconds:.0f} s "
          f"({summary['fps']} fps), after frame {args.warmup}: RSS {first} -> {last} kB, "
          f"growth {growth:.1f} kB per 1000 frames{heap_text}{rises_text}, {len(gl_errors)} GL errors")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
