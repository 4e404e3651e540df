#!/usr/bin/python3
"""Writes the frame-counted and the game-controller versions of a level's
time-stamped playthrough script, so that one route is written once:

    /usr/bin/python3 tools/playthrough_scripts.py tests/fixtures/playthrough/timed/level01.txt

reads the keyboard-and-mouse script (`@seconds` lines, tests/fixtures/playthrough/timed/)
and writes tests/fixtures/playthrough/level01.txt (frames at 1/60 s) and
tests/fixtures/playthrough/pad/level01.txt (the same moves on a pad). Comments are
kept. The pad has no pointer: a cursor move becomes a turn of the look stick that
starts at the next 0.1 s mark and lasts whole tenths of a second (whole frames at
1/10 s and 1/60 s), with the tilt that turns the same angle at the default stick
settings. A press on the pad is held for at least 0.1 s, since a pad is read once
per frame. Standard library only."""
import math
import os
import re
import sys

FRAME = 1.0 / 60
MOUSE_DEGREES_PER_PIXEL = 0.15              # config.ini mouse_sensitivity
STICK_SPEED = {"RIGHT_X": 180.0, "RIGHT_Y": 120.0}   # stick_look_speed_x / _y, degrees per second
DEAD_ZONE = 0.15
EXPONENT = 2.0
MOST_TILT = 0.95                            # turns are slowed down rather than pushed to the stop
PAD_HOLD = 0.1

KEY_AXES = {"W": ("LEFT_Y", -1), "S": ("LEFT_Y", 1), "A": ("LEFT_X", -1), "D": ("LEFT_X", 1)}
KEY_BUTTONS = {"SPACE": "A", "ESCAPE": None}
MOUSE = {"1": ("button", "RIGHT_BUMPER"), "0": ("trigger", "RIGHT_TRIGGER")}


def tilt_for(angle, seconds, axis):
    """The stick tilt that turns `angle` degrees in `seconds` at the default settings."""
    share = abs(angle) / (STICK_SPEED[axis] * seconds)
    return DEAD_ZONE + (1.0 - DEAD_ZONE) * share ** (1.0 / EXPONENT)


def turn_seconds(angle, axis):
    tenths = 1
    while tilt_for(angle, tenths / 10.0, axis) > MOST_TILT:
        tenths += 1
    return tenths / 10.0


def parse(text):
    """(time, words) for each event line, and the comment lines in place as (None, line)."""
    lines = []
    for line in text.split("\n"):
        m = re.match(r"@([0-9.]+)\s+(.*)$", line.strip())
        if m:
            lines.append((float(m.group(1)), m.group(2).split()))
        elif line.strip():
            lines.append((None, line))
    return lines


def frame_script(lines, name):
    out = ["# %s at 1/60 s: written by tools/playthrough_scripts.py from timed/%s" % (name, name),
           "# (frame n starts at game time n/60 s; edit the timed script and run it again)."]
    for t, words in lines:
        if t is None:
            out.append(words)
        else:
            out.append("%d %s" % (int(math.ceil(t / FRAME - 1e-6)), " ".join(words)))
    return "\n".join(out) + "\n"


def pad_script(lines, name):
    out = ["# %s with a game controller alone: written by tools/playthrough_scripts.py from" % name,
           "# timed/%s. Keys become the left stick and A, the right button the right bumper," % name,
           "# the left button the right trigger; a pointer move becomes a look-stick turn from the",
           "# next 0.1 s mark. Presses are held at least 0.1 s (a pad is read once per frame).",
           "@0.0000 pad connect"]
    cursor = None
    events = []
    for t, words in lines:
        if t is None:
            events.append((None, words))
            continue
        kind = words[0]
        if kind == "cursor":
            x, y = float(words[1]), float(words[2])
            if cursor is not None:
                start = math.ceil(t * 10 - 1e-6) / 10.0
                for axis, pixels, sign in (("RIGHT_X", x - cursor[0], 1), ("RIGHT_Y", y - cursor[1], 1)):
                    if pixels == 0:
                        continue
                    angle = pixels * MOUSE_DEGREES_PER_PIXEL
                    seconds = turn_seconds(angle, axis)
                    tilt = tilt_for(angle, seconds, axis) * (1 if pixels > 0 else -1) * sign
                    events.append((start, "pad axis %s %.6f" % (axis, tilt)))
                    events.append((start + seconds, "pad axis %s 0" % axis))
            cursor = (x, y)
        elif kind == "key":
            action, key = words[1], words[2]
            if key in KEY_AXES:
                axis, value = KEY_AXES[key]
                events.append((t, "pad axis %s %s" % (axis, value if action == "press" else 0)))
            elif key == "SPACE":
                events.append((t, "pad %s A" % action))
            elif key == "ESCAPE" and action == "press":
                events.append((t, "pad press BACK"))
        elif kind == "mouse":
            action, button = words[1], words[2]
            what, name_ = MOUSE[button]
            if what == "button":
                events.append((t, "pad %s %s" % (action, name_)))
            else:
                events.append((t, "pad axis %s %s" % (name_, 1 if action == "press" else -1)))
    # Hold every press at least PAD_HOLD: move a release that comes too soon.
    pressed_at = {}
    fixed = []
    for t, text in events:
        if t is None:
            fixed.append((t, text))
            continue
        words = text.split()
        key = words[2] if words[1] == "axis" else words[2] if len(words) > 2 else words[1]
        releasing = (words[1] == "release") or (words[1] == "axis" and words[2] in ("RIGHT_TRIGGER",) and words[3] == "-1")
        if releasing and key in pressed_at and t - pressed_at[key] < PAD_HOLD:
            t = pressed_at[key] + PAD_HOLD
        if words[1] == "press" or (words[1] == "axis" and words[2] == "RIGHT_TRIGGER" and words[3] == "1"):
            pressed_at[key] = t
        fixed.append((t, text))
    for t, text in fixed:
        out.append(text if t is None else "@%.4f %s" % (t, text))
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    timed = sys.argv[1]
    name = os.path.basename(timed)
    folder = os.path.dirname(os.path.dirname(os.path.abspath(timed)))
    lines = parse(open(timed).read())
    with open(os.path.join(folder, name), "w", newline="\n") as f:
        f.write(frame_script(lines, name))
    with open(os.path.join(folder, "pad", name), "w", newline="\n") as f:
        f.write(pad_script(lines, name))
    print("wrote %s and pad/%s" % (name, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
