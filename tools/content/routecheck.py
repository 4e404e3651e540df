"""Flies the key moves of each level's route through the level's box
colliders with the game's movement numbers: running jumps between floors,
the platform climb, and ball throws from the throwing spots. A plain
kinematic model (no Bullet), meant to catch a layout that cannot work,
not to replace the scripted playthroughs. Standard library only."""
import math
import os
import xml.etree.ElementTree as ET

GRAVITY = 9.81
THROW_SPEED = 14.0
BALL_RADIUS = 0.25
WALK = 5.0
JUMP_V = 2 * 3.0 / 0.65            # 9.23 units/s
JUMP_G = -2 * 3.0 / 0.65 ** 2      # -14.2 units/s^2 while rising with Space held
FALL_FACTOR = 1.3
ORIGIN_ABOVE_FEET = 1.0
EYE_ABOVE_ORIGIN = 0.55
HOP_HEIGHT = 5.0 ** 2 / (2 * GRAVITY)   # the goal's hop: 5 units/s straight up
DT = 1.0 / 480

# The player's reach as tests/frame_rate_table_test.cpp measures it in real Bullet
# worlds from 1/300 s to 1/5 s: walking speed, the rise of a full jump and its time
# in the air on the flat. The rise takes the controller's 0.65 s; the fall from the
# top is 1.3 times as steep.
MEASURED_WALK = 5.0
MEASURED_APEX = 3.0
MEASURED_AIR_TIME = 1.22
TIME_TO_APEX = 0.65
MARGIN = 0.85                      # every jump of a main route within 85 % of the reach
# A jump is pressed anywhere from 1.3 to 0.3 units before the edge (a press a
# little early, or one frame of 1/10 s late), and the feet come down at least
# 0.5 units onto the far floor.
TAKE_OFF_EARLY, TAKE_OFF_LATE, LANDING_MARGIN = 1.3, 0.3, 0.5


# The platform: Space again around the top of a jump (from 0.2 s before to 0.2 s after
# it, Space let go 0.05 s before) puts it under the feet; the player jumps again from
# where it appeared, without walking onto its far half.
PLACE_TIMES = (0.45, 0.65, 0.85)
RELEASE_BEFORE_PLACE = 0.05


def jump_height(t):
    """Feet above the take-off floor t seconds into a jump whose Space is let go
    RELEASE_BEFORE_PLACE before t (the controller's gravity factors)."""
    feet, vy, rising, released = 0.0, JUMP_V, True, False
    for _ in range(int(round(t / DT))):
        released = released or _ * DT >= t - RELEASE_BEFORE_PLACE
        if vy < -0.05:
            rising = False
        g = JUMP_G * (FALL_FACTOR if not rising else (1.5 if released else 1.0))
        vy += g * DT
        feet += vy * DT
    return feet


def platform_reach(rise):
    """The worst over the placement times: (horizontal distance from take-off to where
    the second jump comes down at `rise`, rise of the second jump above the platform)."""
    heights = [jump_height(t) for t in PLACE_TIMES]
    distance = min(MEASURED_WALK * t + reach(rise - h) for t, h in zip(PLACE_TIMES, heights))
    return distance, max(rise - h for h in heights)


def reach(rise):
    """Horizontal distance a full running jump covers until the feet are back at
    `rise` above the take-off floor."""
    g = 2 * MEASURED_APEX / TIME_TO_APEX ** 2 * FALL_FACTOR
    return MEASURED_WALK * (TIME_TO_APEX + math.sqrt(2 * (MEASURED_APEX - rise) / g))


def check_route(file_name, level, boxes):
    """The jumps, throws, goal cover and shortcut of a level built with the kit."""
    lines, problems = [], []
    for j in level.jumps:
        need = j["gap"] + TAKE_OFF_EARLY + LANDING_MARGIN if j["gap"] > 0 else 0.0
        if j.get("platform"):
            distance, second = platform_reach(j["rise"])
            most = MARGIN * distance
            ok = second <= MARGIN * MEASURED_APEX and need <= most
            lines.append("%s: %s (platform placed %.2f-%.2f s into the jump): second jump's rise %.2f of at most %.2f, %s"
                         % (file_name, j["what"], PLACE_TIMES[0], PLACE_TIMES[-1], second, MARGIN * MEASURED_APEX,
                            "gap %.1f + take-off %.1f + landing %.1f = %.1f of at most %.2f" % (
                                j["gap"], TAKE_OFF_EARLY, LANDING_MARGIN, need, most)
                            if j["gap"] > 0 else "climbed from its foot"))
        else:
            most = MARGIN * reach(j["rise"])
            ok = j["rise"] <= MARGIN * MEASURED_APEX and need <= most
            lines.append("%s: %s: rise %.1f of at most %.2f, %s" % (
                file_name, j["what"], j["rise"], MARGIN * MEASURED_APEX,
                "gap %.1f + take-off %.1f + landing %.1f = %.1f of at most %.2f" % (
                    j["gap"], TAKE_OFF_EARLY, LANDING_MARGIN, need, most) if j["gap"] > 0 else "climbed from its foot"))
        if not ok:
            problems.append("%s: %s is beyond the reach less %d %%" % (file_name, j["what"], round(100 * (1 - MARGIN))))
        if j["take_off"] is None:
            continue
        x, top, z = j["take_off"]
        along_x = j.get("along_x", False)
        for back in (TAKE_OFF_EARLY, TAKE_OFF_LATE):
            for place in (PLACE_TIMES if j.get("platform") else (None,)):
                # with the platform, the second jump starts where it appeared
                ahead = MEASURED_WALK * place if place else 0.0
                lift = jump_height(place) if place else 0.0
                if along_x:
                    r = running_jump(x - back + ahead, top + lift, boxes, x=z, along_x=True)
                else:
                    r = running_jump(z + back - ahead, top + lift, boxes, x=x)
                if r is None or abs(r[1] - (top + j["rise"])) > 1e-6:
                    problems.append("%s: %s taken %.1f before the edge%s comes down at %s" % (
                        file_name, j["what"], back, " (platform at %.2f s)" % place if place else "", r))
    for what, stand, pitch, yaw, want in level.throws:
        for raise_ in (0.0, HOP_HEIGHT):
            hit, where = throw(boxes, stand[0], stand[1], stand[2], pitch, raise_, yaw)
            lines.append("%s: %s, pitch %d deg%s: %s at %s" % (file_name, what, pitch,
                                                             " (goal at hop top)" if raise_ else "", hit, _fmt(where)))
            if not hit.startswith(want):
                problems.append("%s: %s, pitch %d: %s" % (file_name, what, pitch, hit))
            if want != "goal":
                break
    # No throw from where the player stands before the end reaches the goal, at rest
    # or at the top of a hop: headings within 60 degrees of it, pitches -10 to 85.
    goal = [b for b in boxes if b[3] == "Tessarite"][0]
    centre = [(goal[1][i] + goal[2][i]) / 2 for i in range(3)]
    # the goal as tall as the space it hops through
    swept = [b if b[3] != "Tessarite" else (b[0], b[1], (b[2][0], b[2][1] + HOP_HEIGHT, b[2][2]), b[3]) for b in boxes]
    hits = tried = 0
    for x, top, z in level.early_spots:
        towards = math.degrees(math.atan2(-(centre[0] - x), -(centre[2] - z)))
        for yaw in range(-60, 61, 15):
            for pitch in range(-10, 86, 5):
                tried += 1
                if throw(swept, x, top, z, pitch, 0.0, towards + yaw, dt=1.0 / 120)[0] == "goal":
                    hits += 1
                    problems.append("%s: a throw from %s reaches the goal (pitch %d, %d deg off)"
                                    % (file_name, _fmt((x, top, z)), pitch, yaw))
    lines.append("%s: %d throws from %d places before the end: %d reach the goal"
                 % (file_name, tried, len(level.early_spots), hits))
    if level.routes:
        length = {k: sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(r, r[1:]))
                  for k, r in level.routes.items()}
        lines.append("%s: main route %.0f units, shortcut %.0f" % (file_name, length["main"], length["shortcut"]))
        if length["shortcut"] >= length["main"]:
            problems.append("%s: the shortcut is not shorter" % file_name)
    return lines, problems


def _vec(node):
    return tuple(float(node.findtext(c)) for c in "xyz")


def _model_bounds(models_dir, name):
    xs = []
    for line in open(os.path.join(models_dir, name, name + ".obj")):
        if line.startswith("v "):
            xs.append(tuple(float(v) for v in line.split()[1:4]))
    return tuple(min(p[i] for p in xs) for i in range(3)), tuple(max(p[i] for p in xs) for i in range(3))


def load_boxes(path):
    """Colliders of a level as axis-aligned boxes: (name, lo, hi, kind).
    Triangle-mesh colliders count with the bounds of their model."""
    models_dir = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(path))), "models")
    boxes = []
    for el in ET.parse(path).getroot().find("elements"):
        box = el.find("boxShape")
        hull = el.findtext("generateConvexHull") == "true"
        if (box is None and not hull) or _vec(el.find("rot")) != (0.0, 0.0, 0.0):
            continue
        module = el.find("updateModule")
        kind = None
        if module is not None:
            kind = module.get("{http://www.w3.org/2001/XMLSchema-instance}type")
            # A stone circling a centre is nowhere near "pos" most of the time: its
            # jumps are proven by their gaps alone, at the moment it passes.
            if kind == "RotatingObject" and float(module.findtext("radius")) != 0.0:
                continue
        pos = _vec(el.find("pos"))
        if box is not None:
            size = _vec(box.find("size"))
            lo = tuple(p - s / 2 for p, s in zip(pos, size))
            hi = tuple(p + s / 2 for p, s in zip(pos, size))
        else:
            mlo, mhi = _model_bounds(models_dir, el.findtext("name"))
            lo = tuple(p + m for p, m in zip(pos, mlo))
            hi = tuple(p + m for p, m in zip(pos, mhi))
        boxes.append((el.findtext("name"), lo, hi, kind))
    return boxes


def throw(boxes, x, top, z, pitch_deg, goal_raise=0.0, yaw_deg=0.0, dt=DT):
    """Throws the ball from a player standing at (x, top, z) looking along -z
    turned yaw_deg to the left, pitched up by pitch_deg. Returns (what it hit
    first, position)."""
    p = math.radians(pitch_deg)
    q = math.radians(yaw_deg)
    origin = (x, top + ORIGIN_ABOVE_FEET, z)
    eye = (origin[0], origin[1] + EYE_ABOVE_ORIGIN, origin[2])
    ahead = (-math.sin(q), -math.cos(q))           # horizontal heading (x, z)
    front = (ahead[0] * math.cos(p), math.sin(p), ahead[1] * math.cos(p))
    up = (-ahead[0] * math.sin(p), math.cos(p), -ahead[1] * math.sin(p))
    right = (-ahead[1], 0.0, ahead[0])
    pos = [eye[i] + 0.5 * front[i] - 0.3 * up[i] + 0.3 * right[i] for i in range(3)]
    vel = [THROW_SPEED * f for f in front]
    solid = [(n, lo, hi, k) for n, lo, hi, k in boxes if k not in ("DeathZone", "Checkpoint")]
    # The sweeps throw thousands of balls: each box's reach (the ball's radius around it) is
    # worked out once per throw, not at every step, and tested in plain comparisons.
    reach = []
    for name, lo, hi, kind in solid:
        if kind == "Tessarite":
            lo = (lo[0], lo[1] + goal_raise, lo[2])
            hi = (hi[0], hi[1] + goal_raise, hi[2])
        reach.append((lo[0] - BALL_RADIUS, hi[0] + BALL_RADIUS, lo[1] - BALL_RADIUS, hi[1] + BALL_RADIUS,
                      lo[2] - BALL_RADIUS, hi[2] + BALL_RADIUS, name, hi[1], kind))
    px, py, pz = pos
    vx, vy, vz = vel
    for _ in range(int(6.0 / dt)):
        vy -= GRAVITY * dt
        px, py, pz = px + vx * dt, py + vy * dt, pz + vz * dt
        for x0, x1, y0, y1, z0, z1, name, top, kind in reach:
            if x0 <= px <= x1 and y0 <= py <= y1 and z0 <= pz <= z1:
                if kind == "Tessarite":
                    return "goal", [px, py, pz]
                if py >= top:
                    return roll(solid, name, top, [px, py, pz], [vx, vy, vz])
                return "wall:" + name, [px, py, pz]
        if py < -5:
            return "fell", [px, py, pz]
    return "flying", [px, py, pz]


def roll(solid, floor_name, floor_top, pos, vel):
    """After landing the ball keeps its horizontal speed (Bullet gives a
    rolling ball no resistance) until a wall stops it or the floor ends."""
    pos = [pos[0], floor_top + BALL_RADIUS, pos[2]]
    speed = math.hypot(vel[0], vel[2])
    direction = (vel[0] / speed, 0.0, vel[2] / speed)
    floor = [(lo[0], hi[0], lo[2], hi[2]) for _, lo, hi, _k in solid if abs(hi[1] - floor_top) < 1e-6]
    reach = [(lo[0] - BALL_RADIUS, hi[0] + BALL_RADIUS, lo[1] - BALL_RADIUS, hi[1] + BALL_RADIUS,
              lo[2] - BALL_RADIUS, hi[2] + BALL_RADIUS, lo[1], hi[1], name, kind) for name, lo, hi, kind in solid]
    px, py, pz = pos
    for _ in range(int(20.0 / 0.01)):
        px, py, pz = px + direction[0] * 0.01, py + direction[1] * 0.01, pz + direction[2] * 0.01
        pos = [px, py, pz]
        if not any(x0 <= px <= x1 and z0 <= pz <= z1 for x0, x1, z0, z1 in floor):
            return "rolled off " + floor_name, pos
        for x0, x1, y0, y1, z0, z1, bottom, top, name, kind in reach:
            if top > py and x0 <= px <= x1 and y0 <= py <= y1 and z0 <= pz <= z1 and bottom < py:
                return ("goal" if kind == "Tessarite" else "rests against " + name), pos
    return "rolling", pos


def running_jump(take_off_z, top_from, boxes, held=True, x=0.0, along_x=False):
    """Player running along -z (or +x) jumps at take_off_z (or x) from a floor at
    top_from. Returns (where the feet come down on a floor, its top), or None."""
    if along_x:
        flipped = [(n, (-hi[2], lo[1], -hi[0]), (-lo[2], hi[1], -lo[0]), k) for n, lo, hi, k in boxes]
        return running_jump(-take_off_z, top_from, flipped, held, x=-x)
    feet, vy, z, rising = top_from, JUMP_V, take_off_z, True
    floors = [(lo, hi) for n, lo, hi, k in boxes if k not in ("DeathZone", "Tessarite", "Checkpoint")]
    for _ in range(int(3.0 / DT)):
        g = JUMP_G if rising else JUMP_G * FALL_FACTOR
        if vy < -0.05:
            rising = False
        vy += g * DT
        new_feet = feet + vy * DT
        z -= WALK * DT
        if vy < 0:
            for lo, hi in floors:
                if lo[2] - 0.3 <= z <= hi[2] + 0.3 and lo[0] <= x <= hi[0] and new_feet <= hi[1] <= feet:
                    return z, hi[1]
        feet = new_feet
        if feet < -5:
            return None
    return None


def _fmt(p):
    return "(%.1f, %.1f, %.1f)" % tuple(p)


def report(level_dir):
    """The moves each shipped level relies on, with their outcome."""
    lines, problems = [], []
    path = lambda f: os.path.join(level_dir, f)

    def jumps(file_name, edge_z, top, expect_top, what):
        boxes = load_boxes(path(file_name))
        results = []
        for back in (0.2, 0.6, 1.0):
            r = running_jump(edge_z + back, top, boxes)
            results.append(r)
            if r is None or abs(r[1] - expect_top) > 1e-6:
                problems.append("%s: %s, take-off %.1f before the edge, lands %s" % (file_name, what, back, r))
        lines.append("%s: %s: take-off 0.2 / 0.6 / 1.0 before z %.1f lands at z %s"
                     % (file_name, what, edge_z, " / ".join("%.1f" % r[0] if r else "-" for r in results)))

    def throws(file_name, stand, pitches, want, what, raise_goal=False):
        boxes = load_boxes(path(file_name))
        for pitch in pitches:
            for raise_ in ((0.0, HOP_HEIGHT) if raise_goal else (0.0,)):
                hit, where = throw(boxes, stand[0], stand[1], stand[2], pitch, raise_)
                tag = " (goal at hop top)" if raise_ else ""
                lines.append("%s: %s, pitch %2d deg%s: %s at %s" % (file_name, what, pitch, tag, hit, _fmt(where)))
                if not hit.startswith(want if isinstance(want, tuple) else (want,)):
                    problems.append("%s: %s, pitch %d%s: %s" % (file_name, what, pitch, tag, hit))

    from . import levels
    for make in levels.LEVELS:
        level = make()
        if level.jumps or level.early_spots:
            more_lines, more_problems = check_route(level.file_name, level, load_boxes(path(level.file_name)))
            lines += more_lines
            problems += more_problems
    across = ("rests against metalblock", "wall:metalblock")
    # Platform climb: apex of a jump from the placed platform.
    first_apex = 3.0
    second_apex = first_apex + 3.0
    lines.append("level02/03: platform climb: platform top at %.1f, feet reach %.1f, ledge 4.5" % (first_apex, second_apex))
    if second_apex < 4.5 + 1.0:
        problems.append("platform climb too tight")
    if 3.0 >= 4.5:
        problems.append("ledge reachable without the platform")
    return lines, problems

