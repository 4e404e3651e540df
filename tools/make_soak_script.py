#!/usr/bin/env python3
"""Writes a seeded random input script for riftgame's --script option (format: see
game/app/driver/TestDriver.h): walking, jumping, mouse looks, grabbing, throwing and
teleporting, the platform, the free camera and the render toggles. Used by the soak
run (tools/soak.sh) and its CI-sized test.

Never sends Escape or a digit (they end the run), nor F1 (it opens a document
viewer). F2 switches the frame statistics report, which the soak run reads to know
the frame number, so F2 always comes as a pair of presses a few frames apart and
never across a report frame: the report stays on.

    tools/make_soak_script.py --frames 20000 --seed 1 > soak.txt
"""
import argparse
import random
import sys

MOVEMENT_KEYS = ["W", "A", "S", "D"]
FREE_CAMERA_KEYS = ["E", "Q", "LEFT_SHIFT"]
TOGGLE_KEYS = ["F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "M"]
# R respawns at the start point, X only logs: both are harmless any time.
OTHER_KEYS = ["R", "X"]


def generate(frames, seed, report_every):
    rng = random.Random(seed)
    events = []  # (frame, order, text)
    order = 0

    def add(frame, text):
        nonlocal order
        if frame < frames:
            events.append((frame, order, f"{frame} {text}"))
            order += 1

    def tap(frame, what, kind="key", hold=None):
        hold = hold if hold is not None else rng.randint(1, 6)
        add(frame, f"{kind} press {what}")
        add(frame + hold, f"{kind} release {what}")

    # Held movement: each key goes down and up on its own rhythm, so combinations vary.
    for key in MOVEMENT_KEYS + FREE_CAMERA_KEYS:
        frame = rng.randint(0, 200)
        rarity = 1 if key in MOVEMENT_KEYS else 4
        while frame < frames:
            hold = rng.randint(5, 240)
            add(frame, f"key press {key}")
            add(frame + hold, f"key release {key}")
            frame += hold + rng.randint(5, 300 * rarity)

    # The cursor wanders as a bounded random walk (the game uses relative motion).
    x, y = 160.0, 90.0
    frame = 0
    while frame < frames:
        x = min(4000.0, max(-4000.0, x + rng.gauss(0.0, 12.0)))
        y = min(4000.0, max(-4000.0, y + rng.gauss(0.0, 6.0)))
        add(frame, f"cursor {x:.1f} {y:.1f}")
        frame += rng.randint(1, 4)

    # Jumps, with a short or long hold (the jump arc depends on when Space is let go),
    # and a second press in the air now and then, which places the platform.
    frame = rng.randint(10, 60)
    while frame < frames:
        hold = rng.choice([2, 5, 12, 30, 50])
        tap(frame, "SPACE", hold=hold)
        if rng.random() < 0.4:
            tap(frame + hold + rng.randint(3, 40), "SPACE")
        frame += rng.randint(20, 160)

    # Right button grabs the ball, left throws it and later teleports to it (and casts debug rays).
    frame = rng.randint(20, 100)
    while frame < frames:
        tap(frame, "1", kind="mouse")
        frame += rng.randint(10, 120)
        tap(frame, "0", kind="mouse")
        if rng.random() < 0.6:
            tap(frame + rng.randint(20, 90), "0", kind="mouse")
        if rng.random() < 0.1:
            tap(frame + rng.randint(1, 30), "2", kind="mouse")
        frame += rng.randint(30, 300)

    # Render toggles, free camera, debug lines and mute.
    frame = rng.randint(50, 300)
    while frame < frames:
        tap(frame, rng.choice(TOGGLE_KEYS + OTHER_KEYS))
        frame += rng.randint(40, 400)

    # F2 pairs: off and on again between two report frames.
    frame = rng.randint(100, 600)
    while frame < frames:
        gap = rng.randint(2, 10)
        next_report = (frame // report_every + 1) * report_every
        if frame + gap + 8 < next_report and frame % report_every != 0:
            tap(frame, "F2", hold=1)
            tap(frame + gap, "F2", hold=1)
        frame += rng.randint(300, 1500)

    events.sort()
    return [text for _, _, text in events]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--frames", type=int, required=True, help="frames the script covers")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--report-every", type=int, default=1000,
                        help="printFPS_every_x_frames of the run (F2 pairs stay clear of these frames)")
    args = parser.parse_args()
    sys.stdout.write(f"# soak input: {args.frames} frames, seed {args.seed}\n")
    for line in generate(args.frames, args.seed, args.report_every):
        sys.stdout.write(line + "\n")


if __name__ == "__main__":
    main()
