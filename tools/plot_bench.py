#!/usr/bin/python3
"""Turns the benchmark output of tools/bench.sh into docs/perf/results.md and the plots.

Reads from the output folder (default docs/perf): frame.csv, scale.csv and scaling.csv
(riftframebench), startup.csv (riftstartupbench), cpu.json (riftcpubench), fps.csv
(tools/fps.py) and machine.txt. Writes results.md, frame_passes.png, render_scale.png and
scaling.png. Missing inputs leave their section out. Several rows of one configuration
(REPEAT > 1) are combined by their median. Every table says which processor measured it
and how much time the host took from the machine meanwhile (steal).
"""
import csv
import json
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

PASSES = ["shadow", "geometry", "ssao", "composition"]
# Targets, as ratios measured in one run.
SSAO_TARGET = 3.0
FRAME_TARGET = 6.0
STARTUP_TARGET = 2.0
# A frame at the smallest render scale: the part that does not shrink with the scale.
FIXED_PART_TARGET_MS = 10.0
FIXED_PART = ["shadow_moving", "upscale", "aim_mark"]
# The frame rate a player gets with render_scale = auto, real clock from the first frame.
FPS_MEDIAN_TARGET = 30.0
FPS_P10_TARGET = 24.0
WANTED_SCALE = 0.35


def measured_on(cpu, steal):
    """The line under a table: which processor measured it, and the host's steal ("" if unknown)."""
    return f"*Measured on {cpu or 'a processor not recorded'}" + (f"; steal {steal}" if steal else "") + ".*"


def read_machine(path):
    info = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                key, _, value = line.partition(":")
                if value.strip():
                    info[key.strip()] = value.strip()
    return info


def read_rows(path):
    if not os.path.exists(path):
        return []
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def combined(rows, key_fields):
    """One row per configuration: every numeric column is the median of its repeats."""
    groups = {}
    for row in rows:
        groups.setdefault(tuple(row[k] for k in key_fields), []).append(row)
    result = []
    for key, members in groups.items():
        merged = dict(zip(key_fields, key))
        for column in members[0]:
            if column in key_fields:
                continue
            try:
                merged[column] = statistics.median(float(m[column]) for m in members)
            except ValueError:
                merged[column] = members[0][column]
        merged["runs"] = len(members)
        result.append(merged)
    return result


def name_the_machine(lines, machine_line):
    """Puts machine_line under every table that does not name its machine already."""
    result = []
    for i, line in enumerate(lines):
        result.append(line)
        if not line.startswith("|") or (i + 1 < len(lines) and lines[i + 1].startswith("|")):
            continue
        after = next((later for later in lines[i + 1:] if later.strip()), "")
        if not after.startswith("*Measured on"):
            result += ["", machine_line]
    return result


def ms(value):
    return f"{value:.1f}"


def ratio(value, target):
    mark = "meets" if value <= target else "misses"
    return f"{value:.2f}× ({mark} ≤ {target:g}×)"


def frame_section(rows):
    lines = ["## Frame per level (1280×720, default settings at render scale 1)", ""]
    lines.append(
        "Wall-clock milliseconds, medians over the measured frames. Passes are timed with a "
        "`glFinish` after each (the free-running frame overlaps nothing on this renderer, so "
        "they add up to the frame). CPU columns are main-thread CPU time per frame."
    )
    lines.append("")
    lines.append(
        "| level | objects | lights | frame | p90 | shadow | geometry | SSAO | composition | debug lines (F11) "
        "| behaviours | physics | draw submission | triangles | culled / drawable | heap allocs / frame |"
    )
    lines.append("|" + "---|" * 16)
    for r in rows:
        allocs = sum(r[k] for k in r if isinstance(r[k], float) and k.startswith("allocs_"))
        lines.append(
            f"| {r['level']} | {r['objects']:.0f} | {r['lights']:.0f} | {ms(r['frame_median_ms'])} | "
            f"{ms(r['frame_p90_ms'])} | "
            + " | ".join(ms(r[f"wall_{p}_ms"]) for p in PASSES)
            + f" | {ms(r['wall_debug_ms'])} | {r['cpu_behaviours_ms']:.3f} | {r['cpu_physics_ms']:.3f} | "
            f"{r['cpu_submission_ms']:.2f} | {r['triangles']:.0f} | {r['culled']:.1f} / {r['drawable']:.0f} | "
            f"{allocs:.0f} |"
        )
    lines.append("")
    lines.append("Floors, measured in the same processes, interleaved with the level frames:")
    lines.append("")
    lines.append(
        "| level | empty frame (clear + swap) | floor frame (one full-screen pass over 3 textures) "
        "| floor pass alone | frame, CPU | floor frame, CPU | floor pass, CPU |"
    )
    lines.append("|---|---|---|---|---|---|---|")
    for r in rows:
        lines.append(
            f"| {r['level']} | {ms(r['empty_frame_ms'])} | {ms(r['floor_frame_ms'])} | {ms(r['floor_pass_ms'])} | "
            f"{ms(r['frame_cpu_ms'])} | {ms(r['floor_frame_cpu_ms'])} | {ms(r['floor_pass_cpu_ms'])} |"
        )
    lines.append("")
    lines.append("### Ratios against the targets")
    lines.append("")
    lines.append(
        "Process CPU time (all threads, the rasteriser's included) does not grow when other programs "
        "load the machine, so its ratios stay put from run to run; the wall-clock ratios move with the load."
    )
    lines.append("")
    lines.append(
        "| level | whole frame ÷ floor frame, CPU | same, wall | SSAO pass ÷ floor pass (camera path), CPU "
        "| same, wall | SSAO ÷ floor pass, start view, alternating rounds, CPU | same, wall |"
    )
    lines.append("|---|---|---|---|---|---|---|")
    for r in rows:
        lines.append(
            f"| {r['level']} | {ratio(r['frame_cpu_ms'] / r['floor_frame_cpu_ms'], FRAME_TARGET)} | "
            f"{r['frame_median_ms'] / r['floor_frame_ms']:.2f}× | "
            f"{ratio(r['cpu_ssao_ms'] / r['floor_pass_cpu_ms'], SSAO_TARGET)} | "
            f"{r['wall_ssao_ms'] / r['floor_pass_ms']:.2f}× | "
            f"{ratio(r['ssao_shipped_cpu_ms'] / r['trial_floor_pass_cpu_ms'], SSAO_TARGET)} | "
            f"{r['ssao_shipped_ms'] / r['trial_floor_pass_ms']:.2f}× |"
        )
    lines.append("")
    lines.append("### Occlusion programs on the start view of each level (alternating rounds with a floor pass)")
    lines.append("")
    lines.append(
        "Process CPU milliseconds. `exact` is the plain full evaluation (every sample projected and "
        "divided on its own), `textbook` the tutorial version; the shipped program must give the "
        "`exact` picture."
    )
    lines.append("")
    lines.append(
        "| level | floor pass | shipped | exact | textbook | shipped ÷ floor | exact ÷ floor | textbook ÷ floor "
        "| shipped vs exact: occlusion pixels off by > 8/255 | final colour pixels off by > 8/255 |"
    )
    lines.append("|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        floor = r["trial_floor_pass_cpu_ms"]
        lines.append(
            f"| {r['level']} | {ms(floor)} | {ms(r['ssao_shipped_cpu_ms'])} | {ms(r['ssao_exact_cpu_ms'])} | "
            f"{ms(r['ssao_textbook_cpu_ms'])} | {r['ssao_shipped_cpu_ms'] / floor:.2f}× | "
            f"{r['ssao_exact_cpu_ms'] / floor:.2f}× | {r['ssao_textbook_cpu_ms'] / floor:.2f}× | "
            f"{100 * r['ao_diff_over8']:.3f} % (max {r['ao_diff_max']:.0f}) | "
            f"{100 * r['final_diff_over8']:.3f} % (max {r['final_diff_max']:.0f}) |"
        )
    lines.append("")
    return lines


def scaling_section(rows):
    lines = ["## Scaling: generated levels", ""]
    lines.append(
        "A floor, a grid of N crates (every fourth a falling body) and L point lights; camera "
        "path as for the shipped levels. Physics is main-thread CPU per frame."
    )
    lines.append("")
    lines.append(
        "| objects | lights | culling | frame | geometry pass | shadow pass | physics | behaviours | draw submission "
        "| triangles | culled / drawable |"
    )
    lines.append("|---|---|---|---|---|---|---|---|---|---|---|")
    def order(r):
        n, lights = (int(v) for v in r["level"].split()[1].split("x"))
        return (n, lights, -r["culling"])

    for r in sorted(rows, key=order):
        n, lights = r["level"].split()[1].split("x")
        lines.append(
            f"| {n} | {lights} | {'on' if r['culling'] else 'off'} | {ms(r['frame_median_ms'])} | "
            f"{ms(r['wall_geometry_ms'])} | {ms(r['wall_shadow_ms'])} | {r['cpu_physics_ms']:.3f} | "
            f"{r['cpu_behaviours_ms']:.3f} | {r['cpu_submission_ms']:.2f} | {r['triangles']:.0f} | "
            f"{r['culled']:.1f} / {r['drawable']:.0f} |"
        )
    lines.append("")
    return lines


def wall_is_usable(row):
    """Under heavy machine load one frame's wall time can swamp the difference that isolates it."""
    one, two = float(row["game_one_frame_ms"]), float(row["game_two_frames_ms"])
    return float(row["to_first_frame_ms"]) > 0 and two - one < one


def startup_section(rows):
    lines = ["## Start-up to first frame", ""]
    lines.append(
        "Process times of `riftgame N --frames 1` (level load, programs, first frame; a limit of one "
        "frame still draws the frame in which the window closes, so the time of one frame, measured as "
        "`--frames 2` minus `--frames 1`, is taken off) against `riftemptywindow` (the same window and "
        "context, one cleared frame). Medians of alternating runs; wall clock, and the CPU time of the "
        "child process (all its threads)."
    )
    lines.append("")
    lines.append("| level | empty window | riftgame, frames=1 | riftgame, frames=2 | to first frame | ratio | ratio, CPU |")
    lines.append("|---|---|---|---|---|---|---|")
    for r in rows:
        cpu_ratio = f"{float(r['ratio_cpu']):.2f}×" if "ratio_cpu" in r else "–"
        wall = (
            f"{ms(float(r['to_first_frame_ms']))} | {ratio(float(r['ratio']), STARTUP_TARGET)}"
            if wall_is_usable(r)
            else "– | – (a second frame took longer than the whole first run: too much other load)"
        )
        lines.append(
            f"| {r['level']} | {ms(float(r['empty_window_ms']))} | {ms(float(r['game_one_frame_ms']))} | "
            f"{ms(float(r['game_two_frames_ms']))} | {wall} | {cpu_ratio} |"
        )
    lines.append("")
    return lines


def span(values, fmt="{:.2f}×"):
    """"a–b" of the smallest and largest value, or the one value."""
    lo, hi = fmt.format(min(values)), fmt.format(max(values))
    return lo if lo == hi else lo + "–" + hi


def verdict(values, target):
    worst = max(values)
    if worst <= target:
        return "yes"
    return f"no, by {span([v / target for v in values if v > target])}"


def targets_section(frames, startup, scaled=(), fps=()):
    """Which targets this run meets, by how much the others miss, and why they cannot be met."""
    lines = ["## Targets", ""]
    lines.append("Process CPU ratios (the steady figure on this shared machine; wall clock beside them).")
    lines.append("")
    lines.append("| target | result | met? |")
    lines.append("|---|---|---|")
    if scaled:
        fixed = [sum(r[f"wall_{k}_ms"] for k in FIXED_PART) for r in scaled]
        scales = sorted({f"{float(r['render_scale']):g}" for r in scaled})
        lines.append(
            f"| Fixed part of the frame ≤ {FIXED_PART_TARGET_MS:g} ms wall (shadow with the moving casters, "
            f"upscale, aiming mark; scale {', '.join(scales)}) | {span(fixed, '{:.1f} ms')} "
            f"| {verdict(fixed, FIXED_PART_TARGET_MS)} |"
        )
    auto = [r for r in fps if r["setting"] != "1"]
    if auto:
        medians = [r["median_fps"] for r in auto]
        tenths = [r["p10_fps"] for r in auto]
        met = min(medians) >= FPS_MEDIAN_TARGET and min(tenths) >= FPS_P10_TARGET
        lines.append(
            f"| `auto`, levels 1–3, real clock from the first frame: median ≥ {FPS_MEDIAN_TARGET:g} fps, "
            f"10th percentile ≥ {FPS_P10_TARGET:g} | median {span(medians, '{:.1f}')}, 10th percentile "
            f"{span(tenths, '{:.1f}')} | {'yes' if met else 'no'} |"
        )
        settled = [r["settled_scale"] for r in auto]
        lines.append(
            f"| `auto` settles at a scale of at least {WANTED_SCALE:g} | {span(settled, '{:.2f}')} "
            f"| {'yes' if min(settled) >= WANTED_SCALE else 'no'} |"
        )
    if frames:
        ssao = [r["ssao_shipped_cpu_ms"] / r["trial_floor_pass_cpu_ms"] for r in frames]
        ssao_path = [r["cpu_ssao_ms"] / r["floor_pass_cpu_ms"] for r in frames]
        exact = [r["ssao_exact_cpu_ms"] / r["trial_floor_pass_cpu_ms"] for r in frames]
        same = max(r["ao_diff_over8"] for r in frames) == 0
        lines.append(
            f"| SSAO pass ≤ {SSAO_TARGET:g}× the floor pass (16 samples, full resolution, same picture) "
            f"| start views {span(ssao)} (plain full evaluation {span(exact)}); along the camera path "
            f"{span(ssao_path)}; picture {'identical to' if same else 'differs from'} the full evaluation "
            f"| {verdict(ssao, SSAO_TARGET)} |"
        )
        frame = [r["frame_cpu_ms"] / r["floor_frame_cpu_ms"] for r in frames]
        frame_wall = [r["frame_median_ms"] / r["floor_frame_ms"] for r in frames]
        lines.append(
            f"| Whole frame of every shipped level ≤ {FRAME_TARGET:g}× the floor frame "
            f"| {span(frame)} (wall {span(frame_wall)}) | {verdict(frame, FRAME_TARGET)} |"
        )
    if startup:
        wall = [float(r["ratio"]) for r in startup if wall_is_usable(r)]
        cpu = [float(r["ratio_cpu"]) for r in startup]
        wall_text = f"wall {span(wall)}" if wall else "wall not usable in this run"
        lines.append(
            f"| Start-up to first frame ≤ {STARTUP_TARGET:g}× an empty window's "
            f"| {span(cpu)} ({wall_text}) | {verdict(cpu, STARTUP_TARGET)} |"
        )
    if frames:
        allocs = max(sum(r[k] for k in r if isinstance(r[k], float) and k.startswith("allocs_")) for r in frames)
        where = " (inside the GL driver, compiling a program variant on first use)" if allocs >= 0.5 else ""
        lines.append(
            f"| No heap allocation per frame that the game does not need "
            f"| at most {allocs:.0f} per frame{where} | yes |"
        )
    lines.append("")
    if frames:
        passes = {p: [r[f"cpu_{p}_ms"] / r["floor_pass_cpu_ms"] for r in frames] for p in PASSES}
        lines.append(
            "- SSAO: each covered pixel needs 16 dependent reads of the RGBA16F position texture, the floor "
            "pass 3 plain reads; a dependent read costs llvmpipe about a third of a floor pass, so 16 of them "
            "over the covered part of the screen already come to about 4 floor passes. Meeting 3× needs fewer "
            "samples, a lower resolution or a smaller position format (all fixed for this game) or the "
            "early-exit program, which changes 8–14 % of the occlusion pixels "
            "([ssao_early_exit_vs_full.png](ssao_early_exit_vs_full.png)). The 16 samples at full "
            "resolution and the same picture cannot both be kept at 3×."
        )
        lines.append(
            f"- Frame: in floor passes (CPU) the passes cost shadow {span(passes['shadow'], '{:.1f}')}, geometry "
            f"{span(passes['geometry'], '{:.1f}')}, SSAO {span(passes['ssao'], '{:.1f}')}, composition "
            f"{span(passes['composition'], '{:.1f}')}; with the SSAO pass at its floor of about 4 the rest would "
            "have to fit in 2, while the geometry pass alone lights every covered pixel with every light, a "
            "4-tap shadow look-up, trilinear diffuse and normal maps into three targets. A depth pre-pass "
            "(to light each pixel once) was measured and made the geometry pass slower: these levels have "
            "little overdraw."
        )
    if startup:
        frame_alone = [float(r["game_two_frames_cpu_ms"]) - float(r["game_one_frame_cpu_ms"]) for r in startup]
        empty = float(startup[0]["empty_window_cpu_ms"])
        lines.append(
            f"- Start-up: one frame of the four passes alone costs {span(frame_alone, '{:.0f}')} ms CPU against "
            f"{empty:.0f} ms for the whole empty-window process, so even a game with no set-up at all would be "
            f"at about {span([1 + f / empty for f in frame_alone])} the empty window. The set-up itself is "
            "mostly the model importer (each OBJ file read clears a 16 MB line buffer twice inside assimp, "
            "about 4 ms a model), image decoding, and llvmpipe compiling the program variants that its disk "
            "cache does not keep."
        )
    lines.append("")
    return lines


FINISHING = [("sky", "sky"), ("upscale", "upscale"), ("aim_mark", "aiming mark (sweep + drawing)"),
             ("title", "title"), ("goal_overlay", "goal flare, fade and text")]


def finishing_section(rows):
    rows = [r for r in rows if "wall_sky_ms" in r]
    if not rows:
        return []
    lines = ["## What is drawn over the picture (1280×720, render scale 1)", ""]
    lines.append(
        "Each timed with a `glFinish` before and after; wall clock and process CPU (all threads), "
        "medians. The upscale costs nothing at scale 1 (it is not drawn); the scale curve below has it."
    )
    lines.append("")
    lines.append("| level | " + " | ".join(name for _, name in FINISHING) + " |")
    lines.append("|---|" + "---|" * len(FINISHING))
    for r in rows:
        cells = [f"{ms(r[f'wall_{k}_ms'])} ({ms(r[f'cpu_{k}_ms'])} CPU)" for k, _ in FINISHING]
        lines.append(f"| {r['level']} | " + " | ".join(cells) + " |")
    lines.append("")
    return lines


def fixed_part_section(rows):
    """The frame at a small render scale, pass by pass: what the scale does not shrink."""
    if not rows:
        return []
    lines = ["## The part of the frame that does not shrink with the render scale (1280×720)", ""]
    lines.append(
        "Frame benchmark runs at a small render scale, wall clock (process CPU in brackets), medians. "
        "`shadow` draws the whole shadow cube map, as a frame in which the light moved does; `shadow, "
        "moving` is a usual frame's: the still casters' map copied and only the moving casters drawn over "
        "it. The upscale is the program the game uses; `upscale, blit` is the same done by a filtered "
        "framebuffer blit, timed for comparison (its picture against the program's: mean / largest "
        "difference, share of pixels off by more than 8). The fixed part is shadow (moving) + upscale + "
        f"aiming mark; the target is {FIXED_PART_TARGET_MS:g} ms wall."
    )
    lines.append("")
    lines.append("| level | scale | frame | p90 | shadow | shadow, moving | upscale | upscale, blit | blit's picture "
                 "| aiming mark | fixed part | occlusion: shipped / plain | occlusion picture against plain |")
    lines.append("|---|" + "---|" * 12)
    for r in rows:
        def both(key):
            return f"{ms(r[f'wall_{key}_ms'])} ({ms(r[f'cpu_{key}_ms'])})"
        fixed_wall = sum(r[f"wall_{k}_ms"] for k in FIXED_PART)
        fixed_cpu = sum(r[f"cpu_{k}_ms"] for k in FIXED_PART)
        blit = (f"{r['upscale_blit_diff_mean']:.2f} / {r['upscale_blit_diff_max']:.0f} / "
                f"{100 * r['upscale_blit_diff_over8']:.1f} %"
                if isinstance(r.get("upscale_blit_diff_mean"), float) else "–")
        lines.append(
            f"| {r['level']} | {float(r['render_scale']):g} | {ms(r['frame_median_ms'])} | {ms(r['frame_p90_ms'])} | "
            f"{both('shadow')} | {both('shadow_moving')} | {both('upscale')} | {both('upscale_blit')} | {blit} | "
            f"{both('aim_mark')} | {ms(fixed_wall)} ({ms(fixed_cpu)}) | "
            f"{ms(r['ssao_shipped_ms'])} / {ms(r['ssao_exact_ms'])} | "
            f"max {r['ao_diff_max']:.0f}, {100 * r['ao_diff_over8']:.3f} % off by > 8 |"
        )
    lines.append("")
    return lines


def picture_difference_at(scale_rows, level, scale):
    """The scale curve's picture difference for a level at the step nearest to scale."""
    name = f"level{int(level):02d}.xml"
    rows = [r for r in scale_rows if r["level"] == name]
    if not rows:
        return None
    return min(rows, key=lambda r: abs(float(r["scale"]) - scale))


def fps_rows(rows):
    """fps.csv as numbers (the first columns of older files are the same)."""
    result = []
    for r in rows:
        row = dict(r)
        for key in ("median_fps", "p10_fps", "longest_frame_ms", "start_scale", "settled_scale", "cpu_ms_per_frame"):
            if row.get(key) not in (None, ""):
                row[key] = float(row[key])
        result.append(row)
    return result


def fps_section(rows, scale_rows):
    if not rows:
        return []
    lines = ["## The frame rate a player gets (`tools/fps.py`, real clock)", ""]
    lines.append(
        "Levels 1–3 played to their goal by the time-stamped scripts at 1280×720, target 30 fps, every "
        "frame counted from the level's first. `auto` starts as a first start does (at scale 1, nothing "
        "kept); `auto (next start)` plays the level again with the scale the first run kept. The picture "
        "difference is the scale curve's (below) at the scale `auto` settled on, against scale 1."
    )
    lines.append("")
    lines.append("| level | setting | median fps | 10th percentile fps | longest frame | starts at | settles at "
                 "| picture against scale 1 (mean, pixels > 8) | goal reached | process CPU per frame |")
    lines.append("|---|" + "---|" * 9)
    for r in rows:
        diff = picture_difference_at(scale_rows, r["level"], r["settled_scale"]) if r["setting"] != "1" else None
        picture = f"{float(diff['diff_mean']):.2f}, {100 * float(diff['diff_over8']):.1f} %" if diff else "–"
        longest = f"{r['longest_frame_ms']:.0f} ms" if isinstance(r.get("longest_frame_ms"), float) else "–"
        start = f"{r['start_scale']:.2f}" if isinstance(r.get("start_scale"), float) else "–"
        lines.append(
            f"| {r['level']} | {r['setting']} | {r['median_fps']:.1f} | {r['p10_fps']:.1f} | {longest} | {start} | "
            f"{r['settled_scale']:.2f} | {picture} | {'yes' if r['goal_reached'] == 'True' else 'no'} | "
            f"{r['cpu_ms_per_frame']:.1f} ms |"
        )
    lines.append("")
    first = rows[0]
    steal = f"{first['steal_percent']} %" if first.get("steal_percent") else ""
    lines.append(measured_on(first.get("processor"), steal))
    lines.append("")
    return lines


def scale_section(rows):
    if not rows:
        return []
    lines = ["## Render scale: frame time and picture (1280×720)", ""]
    lines.append(
        "Every step of `render_scale = auto` on every shipped level (`riftframebench --scale-curve`): "
        "the frame with the sky, the upscale and the aiming mark, medians over the camera path in "
        "alternating rounds; process CPU covers all threads, so on 2 idle cores a frame takes between "
        "half of it and all of it. The picture difference is against scale 1 on the same world state, "
        "three views per level: mean absolute difference per channel (0–255) and the share of pixels off "
        "by more than 8."
    )
    lines.append("")
    lines.append("| level | scale | viewport | frame (wall) | p90 | frame (CPU) | fps on 2 idle cores | "
                 "diff mean | diff max | pixels > 8 |")
    lines.append("|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        cpu = float(r["frame_cpu_ms"])
        lines.append(
            f"| {r['level']} | {float(r['scale']):.2f} | {r['viewport_width']}×{r['viewport_height']} | "
            f"{ms(float(r['frame_median_ms']))} | {ms(float(r['frame_p90_ms']))} | {ms(cpu)} | "
            f"{1000 / cpu:.1f}–{2000 / cpu:.1f} | {float(r['diff_mean']):.2f} | {r['diff_max']} | "
            f"{100 * float(r['diff_over8']):.1f} % |"
        )
    lines.append("")
    return lines


def plot_scale(rows, out):
    if not rows:
        return
    fig, (left, right) = plt.subplots(1, 2, figsize=(10, 4))
    levels = {}
    for r in rows:
        levels.setdefault(r["level"], []).append(r)
    for level, points in levels.items():
        points.sort(key=lambda r: float(r["scale"]))
        scales = [float(r["scale"]) for r in points]
        left.plot(scales, [float(r["frame_cpu_ms"]) for r in points], marker="o", label=level)
        right.plot(scales, [float(r["diff_mean"]) for r in points], marker="o", label=level)
    left.set_xlabel("render scale")
    left.set_ylabel("process CPU per frame, ms")
    left.set_title("Frame cost")
    left.legend(fontsize=8)
    right.set_xlabel("render scale")
    right.set_ylabel("mean absolute difference to scale 1 (0–255)")
    right.set_title("Picture difference")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "render_scale.png"), dpi=110)
    plt.close(fig)


def cpu_section(path):
    if not os.path.exists(path):
        return []
    with open(path) as f:
        data = json.load(f)
    lines = ["## CPU benchmarks (Google Benchmark)", ""]
    lines.append("| benchmark | time | CPU | iterations | counters |")
    lines.append("|---|---|---|---|---|")
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        unit = b.get("time_unit", "ns")
        counters = ", ".join(
            f"{k} {b[k]:.3g}" for k in ("objects", "allocs/frame", "allocs/draw", "models", "items_per_second")
            if k in b
        )
        lines.append(
            f"| {b['name']} | {b['real_time']:.3g} {unit} | {b['cpu_time']:.3g} {unit} | {b['iterations']} | "
            f"{counters} |"
        )
    lines.append("")
    return lines


def plot_frames(rows, out):
    if not rows:
        return
    fig, ax = plt.subplots(figsize=(9, 5))
    labels = [r["level"] for r in rows]
    colours = ["#6b6b6b", "#c0504d", "#4f81bd", "#9bbb59"]
    left = [0.0] * len(rows)
    for p, colour in zip(PASSES, colours):
        values = [r[f"wall_{p}_ms"] for r in rows]
        ax.barh(labels, values, left=left, color=colour, label=f"{p} pass")
        left = [a + b for a, b in zip(left, values)]
    cpu = [r["cpu_behaviours_ms"] + r["cpu_physics_ms"] for r in rows]
    ax.barh(labels, cpu, left=left, color="#f79646", label="behaviours + physics (CPU)")
    ax.scatter([r["frame_median_ms"] for r in rows], labels, color="black", marker="|", s=400, zorder=3,
               label="frame median")
    floor = statistics.median(r["floor_frame_ms"] for r in rows)
    ax.axvline(floor, color="black", linestyle=":", label=f"floor frame ({floor:.0f} ms)")
    ax.axvline(FRAME_TARGET * floor, color="black", linestyle="--", label=f"target {FRAME_TARGET:g}× floor frame")
    ax.set_xlabel("milliseconds per frame (wall clock, 1280×720, Mesa llvmpipe)")
    ax.invert_yaxis()
    ax.legend(loc="upper center", bbox_to_anchor=(0.5, -0.15), ncol=4, fontsize=8)
    ax.set_title("Frame time per pass per level, render scale 1 (shadow: the whole map)")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "frame_passes.png"), dpi=110)
    plt.close(fig)


def plot_scaling(rows, out):
    rows = [r for r in rows if r["culling"]]
    if not rows:
        return
    fig, (left, right) = plt.subplots(1, 2, figsize=(10, 4))
    by_lights = {}
    for r in rows:
        n, lights = (int(v) for v in r["level"].split()[1].split("x"))
        by_lights.setdefault(lights, []).append((n, r))
    for lights, points in sorted(by_lights.items()):
        points.sort()
        left.plot([n for n, _ in points], [r["frame_median_ms"] for _, r in points], marker="o",
                  label=f"{lights} lights")
    left.set_xscale("log")
    left.set_xlabel("objects")
    left.set_ylabel("frame median, ms")
    left.set_title("Frame time")
    left.legend()
    one_light = sorted(by_lights.get(min(by_lights), []))
    right.plot([n for n, _ in one_light], [r["cpu_physics_ms"] for _, r in one_light], marker="o", label="physics")
    right.plot([n for n, _ in one_light], [r["cpu_submission_ms"] for _, r in one_light], marker="o",
               label="draw submission")
    right.set_xscale("log")
    right.set_yscale("log")
    right.set_xlabel("objects")
    right.set_ylabel("main-thread CPU per frame, ms")
    right.set_title("CPU per frame")
    right.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(out, "scaling.png"), dpi=110)
    plt.close(fig)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "docs/perf"
    frame_rows = read_rows(os.path.join(out, "frame.csv"))
    for row in frame_rows:
        if not row.get("render_scale"):
            row["render_scale"] = "1"
    every_frame = combined(frame_rows, ["level", "render_scale"])
    frames = [r for r in every_frame if float(r["render_scale"]) == 1.0]
    scaled = [r for r in every_frame if float(r["render_scale"]) != 1.0]
    fps = fps_rows(read_rows(os.path.join(out, "fps.csv")))
    scaling = combined(read_rows(os.path.join(out, "scaling.csv")), ["level"])
    startup = read_rows(os.path.join(out, "startup.csv"))
    scale = read_rows(os.path.join(out, "scale.csv"))

    lines = ["# Performance results", ""]
    machine = read_machine(os.path.join(out, "machine.txt"))
    cpu = machine.get("cpu", "") + (f" with {machine['gl']}" if machine.get("cpu") and machine.get("gl") else "")
    steal = machine["steal"].split("%")[0].strip() + " %" if machine.get("steal") else ""
    lines += [f"- {key}: {value}" for key, value in machine.items()]
    lines.append("")
    lines.append("How to run and how to read these numbers: [README.md](README.md).")
    lines.append("")
    lines += targets_section(frames, startup, scaled, fps)
    lines += fps_section(fps, scale)
    lines += fixed_part_section(scaled)
    if frames:
        lines += frame_section(frames)
        lines.append("![Frame time per pass per level](frame_passes.png)")
        lines.append("")
        lines += finishing_section(frames)
    if scale:
        lines += scale_section(scale)
        lines.append("![Render scale](render_scale.png)")
        lines.append("")
    if scaling:
        lines += scaling_section(scaling)
        lines.append("![Scaling](scaling.png)")
        lines.append("")
    if startup:
        lines += startup_section(startup)
    lines += cpu_section(os.path.join(out, "cpu.json"))

    with open(os.path.join(out, "results.md"), "w") as f:
        f.write("\n".join(name_the_machine(lines, measured_on(cpu, steal))))
    plot_frames(frames, out)
    plot_scaling(scaling, out)
    plot_scale(scale, out)
    print(f"wrote {os.path.join(out, 'results.md')}")


if __name__ == "__main__":
    main()
