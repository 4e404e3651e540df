"""The four shipped levels. Movement numbers the layouts rely on (player
rig and controller): walk 5 units/s; a jump rises 3.0 in 0.65 s and covers
about 6 units on the flat with W held; the placed platform (once per touch of
real ground, Space in mid-air) lets the player jump again from the air, so
a ledge up to ~5.5 high is reachable with it and 3.0 without; the ball
leaves the hand (eye 1.55 above the floor, hand 0.3 lower) at 14 units/s
along the view under gravity 9.81."""
from .levelkit import GLOBAL, GLOBAL_NORMAL, NORMAL, PLAIN, UNLIT, Level

WARM = (1.0, 0.92, 0.8)


def _checkpoint(lv, x, top, z, note):
    lv.checkpoint(x, top, z, note=note)


def level01():
    lv = Level("level01.xml", "First steps: walk, jump, fall and come back, then the ball", """
Route (the view starts along -z); floors are 6 wide unless said otherwise.
  Walk: spawn (0, 1.1, 0) on the start floor (top 0, z 4 .. -20); a low step
  (0.3, walked up) at z -20; a knee-high step (0.8, striped: it stops the walk)
  at z -26: a tapped jump climbs it.
  Full jump: the wall at z -34 rises 2.2 to the upper floor (top 3.3): hold
  jump against it.
  Gaps: 2 wide at z -42 .. -44, then 4 wide at z -50 .. -54 over the lava; a
  fall returns the player to the last checkpoint (first one at z -57).
  The floor ends against a wall at z -66; the walk turns right (+x) along a
  corridor (z -56 .. -70) over three stepping stones to its end wall at x 46.
  Ball: the way on goes -z from x 43 to the striped curb at z -80 (second
  checkpoint). Across a 14-wide chasm the far floor lies 3 lower: throw the
  ball a little upwards, it rolls to the foot of a 7-high wall; teleport.
  Throw the ball steeply up onto the ledge (top 7.3); it rolls to a low wall;
  teleport again. Behind that wall the goal hops: hit it with the ball.
  No throw from below the ledge reaches the goal: it stands 15 units behind
  the ledge's edge, beyond any lob that clears the 7-unit wall.
Shortcut: from the corridor's far edge, three pillars lead diagonally to the
curb, past the corridor's last stretch.""")
    lv.shown_title = "Level 1 - First Steps"
    lv.sky = ((0.18, 0.32, 0.58), (0.85, 0.66, 0.5), (0.12, 0.09, 0.1))  # dusk: blue above, warm at the horizon
    lv.start(0, 0, 0)
    lv.light((36.0, 16.0, -66.0), (1.15, 1.05, 0.95), linear=0.022, quadratic=0.0019,
             note="first light: casts the shadows, high over the middle of the level")
    # Walking, a step that is walked up, a step that is not.
    lv.floor("stoneblock", -3, 3, 0.0, 4, -20, note="start floor")
    lv.floor("stoneblock", -3, 3, 0.3, -20, -26, note="low step, walked up (0.3)")
    lv.floor("gridblock", -3, 3, 1.1, -26.4, -34, note="knee-high step (0.8): a tapped jump")
    lv.lip(-3, 3, -3.0, 1.1, -26, -26.4, note="its striped edge")
    lv.jump("knee-high step", rise=0.8, gap=0.0)
    lv.hint(-3, 3, 0, 3, 4, -8, "{walk} to walk, {look} to look around", done="walk")
    lv.hint(-3, 3, 0, 3, -20, -26, "{jump} to jump onto the step", done="jump")
    # The full jump.
    lv.floor("stoneblock", -3, 3, 3.3, -34.4, -42, note="upper floor: a full jump up (2.2)")
    lv.lip(-3, 3, -3.0, 3.3, -34, -34.4, note="its striped edge")
    lv.jump("full jump up the wall", rise=2.2, gap=0.0)
    lv.hint(-3, 3, 1, 4, -27, -34, "Hold {jump} for a full jump", done="jump")
    # Gaps over the lava, and what a fall does.
    lv.floor("stoneblock", -3, 3, 3.3, -44, -50, note="island between the gaps")
    lv.floor("stoneblock", -3, 3, 3.3, -53, -66, note="floor after the gaps")
    lv.block("stoneblock", -3, 3, 3.3, 7.3, -66, -67, note="wall at the end: the way turns right")
    lv.jump("2-wide gap", rise=0.0, gap=2.0, take_off=(0, 3.3, -42.0))
    lv.jump("3-wide gap", rise=0.0, gap=3.0, take_off=(0, 3.3, -50.0))
    lv.hint(-3, 3, 3, 6, -35, -42, "Run and jump the gaps; a fall brings you back to the last checkpoint")
    _checkpoint(lv, 0, 3.3, -57.0, "first checkpoint, after the gaps")
    # The corridor to the right, with a hurdle and stepping stones over the lava; the
    # player walks it at z -65.5 (against the wall above) and stops at its end wall,
    # at x = bx.
    e0 = 32.0                      # where the corridor's first stretch ends
    bx = e0 + 37.5
    lv.floor("stoneblock", 3, e0, 3.3, -56, -70, note="corridor")
    lv.lip(12, 13, 3.3, 4.1, -60, -70, note="knee-high hurdle across the corridor: a tapped jump")
    lv.jump("hurdle", rise=0.8, gap=0.0)
    for k, x0 in enumerate((e0 + 3, e0 + 11, e0 + 19)):
        lv.floor("gridblock", x0, x0 + 5, 3.3, -59, -68, note="stepping stone %d" % (k + 1))
    lv.floor("stoneblock", e0 + 27, e0 + 38, 3.3, -56, -70, note="corridor after the stones")
    lv.block("stoneblock", e0 + 38, e0 + 39, 3.3, 7.3, -56, -66, note="corridor end wall: the way turns -z")
    for k, edge in enumerate((e0, e0 + 8, e0 + 16, e0 + 24)):
        lv.jump("3-wide gap %d of the corridor" % (k + 1), rise=0.0, gap=3.0, take_off=(edge, 3.3, -65.5),
                along_x=True)
    # The ball: across the chasm, up the wall, at the goal.
    lo, hi = bx - 7.5, bx + 7.5
    lv.floor("stoneblock", lo + 0.5, hi - 1, 3.3, -70, -80, note="way to the curb")
    lv.lip(lo + 0.5, hi - 1, 3.3, 3.8, -80, -80.5, note="striped curb at the chasm: stand here and throw")
    _checkpoint(lv, bx, 3.3, -75.0, "second checkpoint, before the ball")
    lv.hint(lo, hi, 3, 6, -74, -80.5, "{grab}: pick up the ball. {throw}: throw it. {throw} again: follow it")
    lv.floor("stoneblock", lo, hi, 0.3, -94.5, -108, note="far floor, 3 lower, across the 14-wide chasm")
    lv.block("metalblock", lo, hi, 0.3, 0.9, -104.0, -104.6, note="low wall: stops the rolling ball 4 before the high wall")
    lv.block("stoneblock", lo, hi, 0.3, 7.3, -108, -109, note="the 7-high wall")
    lv.hint(lo, hi, 0, 3, -98, -104, "Too high to climb: throw the ball up onto the ledge and follow it")
    lv.floor("stoneblock", lo, hi, 7.3, -109, -130, note="the ledge")
    lv.block("metalblock", lo, hi, 7.3, 7.9, -119.0, -119.6, note="low wall on the ledge: stops the rolling ball")
    lv.block("stoneblock", lo, hi, 7.3, 11.3, -130, -131, note="back wall: catches long throws")
    lv.block("stoneblock", lo - 1, lo, 7.3, 11.3, -109, -131, note="side wall")
    lv.block("stoneblock", hi, hi + 1, 7.3, 11.3, -109, -131, note="side wall")
    lv.goal(bx + 0.6, 7.3, -124.0)
    lv.hint(lo, hi, 7, 10, -110, -119, "Hit the crystal with the ball to finish")
    lv.throw("throw across the chasm from the curb", (bx, 3.3, -79.5), 10, "rests against metalblock")
    for pitch in (70, 75):
        lv.throw("lob onto the ledge from the low wall", (bx + 0.3, 0.3, -103.5), pitch, "rests against metalblock")
    lv.throw("throw at the goal over the low wall", (bx + 0.6, 7.3, -118.75), 10, "goal")
    lv.early_spots += [(0, 0.0, -10.0), (0, 3.3, -40.0), (10, 3.3, -63.0), (bx, 3.3, -79.6), (bx, 0.3, -100.0),
                       (bx, 0.3, -103.5), (lo + 2, 0.3, -103.5), (hi - 2, 0.3, -103.5)]
    # Shortcut: pillars from the corridor's near end diagonally to the way to the curb.
    count = 9
    pillars = [(10 + (lo - 2.5 - 10) * k / (count - 1), -72.5 - 5.0 * min(1.0, k / 3.0)) for k in range(count)]
    for k, (x, z) in enumerate(pillars):
        lv.floor("metalblock", x - 1, x + 1, 3.3, z + 1, z - 1, note="shortcut pillar %d" % (k + 1))
    lv.routes = dict(main=[(0, 0), (0, -65.5), (bx, -65.5), (bx, -79.6)],
                     shortcut=[(0, 0), (0, -65.5), (8, -65.5), (8, -70)] + pillars + [(lo + 1, -77.5), (bx, -79.6)])
    # Lights and decoration beside the route, never on it.
    lv.light((-2.2, 2.6, -6.0), (1.0, 0.65, 0.3), orb="glowamber", note="amber light over the start")
    lv.light((2.2, 5.5, -38.0), (0.6, 0.8, 1.0), orb="glowcyan", note="light over the gaps")
    lv.light((e0 + 13.5, 6.5, -62.0), (1.0, 0.55, 0.25), orb="glowamber", rotating=True, speed=40.0, radius=4.0,
             note="amber light circling over the stepping stones")
    lv.light((bx + 5, 6.0, -78.0), (0.6, 0.9, 1.0), orb="glowcyan", note="light at the curb")
    lv.light((bx, 3.5, -100.0), (1.0, 0.4, 0.9), orb="glowmagenta", note="light at the foot of the wall")
    lv.light((bx + 0.5, 10.5, -124.0), (0.3, 0.9, 1.0), orb="glowcyan", rotating=True, speed=-45.0, radius=2.5,
             note="cyan light circling the goal")
    lv.prop("lamp", (-2.6, 1.5, -12.0), box=(0.3, 3.0, 0.3))
    lv.prop("crate", (2.4, 0.5, -3.0), box=(1, 1, 1))
    lv.prop("crate", (2.4, 1.5, -3.1), rot=(0, 20, 0), box=(1, 1, 1))
    lv.prop("barrel", (2.4, 0.55, -1.5), box=(0.9, 1.1, 0.9))
    lv.prop("pillar", (-2.6, 5.3, -40.0), box=(1, 4, 1))
    lv.prop("pillar", (2.6, 5.3, -40.0), box=(1, 4, 1))
    lv.prop("railing", (2.9, 3.8, -61.0), rot=(0, 90, 0), box=(2, 1, 0.1))
    lv.prop("rock", (4.5, 3.3 + 0.585, -57.5), hull=True)
    lv.prop("lamp", (bx - 0.9, 4.8, -56.6), box=(0.3, 3.0, 0.3))
    lv.prop("barrel", (bx + 6, 0.85, -96.0), box=(0.9, 1.1, 0.9))
    lv.prop("arch", (bx + 0.5, 9.1, -129.6), hull=True, note="gate behind the goal")
    lv.abyss(-40, 110, 40, -160)
    return lv


def level02():
    lv = Level("level02.xml", "The ledge and the gap: platform, then teleport", """
Route (the view starts along -z):
  spawn (0, 1.1, 0) on the start floor, top y 0, z 4 .. -10.
  The grid wall at z -10 rises to a ledge at y 4.5, too high for one jump.
  Walk against it, jump, press Space again near the top of the jump: the
  platform appears under the feet at about y 3; jump again from it and
  walk forward onto the ledge (top 4.5, z -10 .. -22).
  At the curb (z -21.6) a 14-wide gap opens (z -22 .. -36); the far floor
  lies 6 lower (top -1.5, z -36 .. -52). Too far to jump, even with the
  platform. Grab the ball and throw it straight ahead (or a little up): it
  lands near z -38 and rolls to the low wall at z -44. Left mouse again
  teleports the player to the ball.
  Behind that wall (0.6 high) the goal stands at (0, -0.2, -48.5): throw
  the ball at it, aiming about 10 degrees up so it hits even mid-hop.
A death zone (top y -6) with lava below lies under the gap and the whole
level; a ball dropped into it stays on the lava and can be fetched back with
the right mouse button.""")
    lv.shown_title = "Level 2 - The Ledge and the Gap"
    lv.sky = ((0.1, 0.26, 0.42), (0.62, 0.78, 0.8), (0.08, 0.1, 0.12))  # evening: deep teal over a pale horizon
    lv.start(0, 0, 0)
    lv.light((0.0, 12.0, -18.0), (1.1, 1.0, 0.9), linear=0.045, quadratic=0.0075,
             note="first light: casts the shadows, above the ledge")
    lv.floor("stoneblock", -4, 4, 0.0, 4, -10, note="start floor")
    lv.floor("gridblock", -4, 4, 4.5, -10, -22, note="the ledge, 4.5 high: needs the placed platform")
    lv.block("metalblock", -4, 4, 4.5, 5.0, -21.6, -22.0, note="curb at the ledge's edge: stand here and throw")
    lv.floor("stoneblock", -4, 4, -1.5, -36, -52, bottom=-4.0, note="far floor, 6 lower, across the 14-wide gap")
    lv.block("metalblock", -4, 4, -1.5, -0.9, -44.0, -44.6, note="low wall: stops the rolling ball")
    lv.block("stoneblock", -4, 4, -1.5, 2.5, -52.0, -52.8, note="back wall: catches long throws")
    lv.goal(0, -1.5, -48.5)
    lv.block("metalblock", -4, 4, 2.7, 3.2, -42.0, -52.0,
             note="roof over the goal: a lob from the ledge lands on it, so only the route ends the level")
    _checkpoint(lv, 0, 4.5, -15.0, "first checkpoint, on the ledge")
    _checkpoint(lv, 0, -1.5, -42.5, "second checkpoint, where the teleport across the gap lands")
    lv.hint(-4, 4, 0, 3, -4, -10, "Jump, then press {jump} again in mid-air: a platform appears under your feet")
    lv.hint(-4, 4, 4.5, 7.5, -17, -22, "Too far to jump: throw the ball across, then {throw} again to follow it")
    lv.hint(-4, 4, -1.5, 1.5, -40, -44, "Hit the crystal with the ball to finish")
    lv.early_spots += [(0, 0.0, -5.0), (0, 4.5, -15.0), (0, 4.5, -21.1)]
    lv.light((-2.5, 1.2, -47.0), (1.0, 0.3, 0.9), orb="glowmagenta", note="magenta light at the goal")
    lv.light((2.5, 2.5, -7.0), (0.3, 0.9, 1.0), orb="glowcyan", note="cyan light at the foot of the ledge")
    lv.light((-2.5, 7.0, -20.0), (1.0, 0.65, 0.3), orb="glowamber", note="amber light over the curb")
    lv.prop("crate", (-3.2, 0.5, -1.0), box=(1, 1, 1))
    lv.prop("barrel", (3.1, 0.55, 1.5), box=(0.9, 1.1, 0.9))
    lv.prop("lamp", (3.4, 6.0, -14.0), box=(0.3, 3.0, 0.3))
    lv.prop("pillar", (-3.4, 0.5, -38.0), box=(1, 4, 1))
    lv.prop("pillar", (3.4, 0.5, -38.0), box=(1, 4, 1))
    lv.prop("rock", (3.0, -0.9, -50.5), hull=True)
    lv.abyss(-60, 60, 40, -100)
    return lv


def level03():
    lv = Level("level03.xml", "Spinning stones and coloured lights: ball, platform and teleport together", """
Route (the view starts along -z):
  spawn (0, 1.1, 0) on the start floor, top y 0, z 4 .. -6.
  Two spinning discs (radius 1.5, top y 0, triangle-mesh colliders) at
  z -11 and z -17.5: hold W, jump from near the edge of the start floor,
  and on each disc jump again as soon as you land. Hold Space for full
  jumps: each covers about 6 units and lands near the next disc's middle.
  From the second disc jump onto the plaza (top 0, z -20.5 .. -30).
  The wall at z -30 rises to a ledge at y 4.5: jump, place the platform at
  the top of the jump, jump again, walk onto the ledge (z -30 .. -40).
  At the curb (z -39.6) a 14-wide gap opens; the far floor lies 4 lower
  (top 0.5, z -54 .. -70). Throw the ball aiming about 10 degrees up (5 is
  the least that carries), then teleport to it.
  It rolls to the low wall at z -61; behind it the goal stands at
  (0, 1.8, -65): throw the ball at it, aiming a little up.
The death zone (top y -6) with lava below covers everything.""")
    lv.shown_title = "Level 3 - Spinning Stones"
    lv.sky = ((0.06, 0.04, 0.18), (0.5, 0.28, 0.55), (0.07, 0.03, 0.09))  # night: violet, glowing low
    lv.start(0, 0, 0)
    lv.light((0.0, 11.0, -30.0), (1.1, 1.0, 0.88), linear=0.045, quadratic=0.0075,
             note="first light: casts the shadows, over the plaza and the ledge")
    lv.floor("stoneblock", -4, 4, 0.0, 4, -6, note="start floor")
    lv.spinner("disc", (0, -0.15, -11.0), 30.0, hull=True, note="spinning disc 1: land, jump again")
    lv.spinner("disc", (0, -0.15, -17.5), -40.0, hull=True, note="spinning disc 2")
    lv.floor("woodblock", -4, 4, 0.0, -20.5, -30, shader=GLOBAL, note="plaza")
    lv.floor("gridblock", -4, 4, 4.5, -30, -40, note="the ledge, 4.5 high: needs the placed platform")
    lv.block("metalblock", -4, 4, 4.5, 5.0, -39.6, -40.0, note="curb: stand here, throw a little upwards")
    lv.floor("metalblock", -4, 4, 0.5, -54, -70, note="far floor, 4 lower, across the 14-wide gap")
    lv.block("metalblock", -4, 4, 0.5, 1.1, -61.0, -61.6, note="low wall: stops the rolling ball")
    lv.block("stoneblock", -4, 4, 0.5, 4.5, -70.0, -70.8, note="back wall")
    lv.goal(0, 0.5, -65.0)
    lv.block("metalblock", -4, 4, 4.7, 5.2, -59.0, -70.0,
             note="roof over the goal: a lob from the ledge lands on it, so only the route ends the level")
    _checkpoint(lv, 0, 0.0, -27.0, "first checkpoint, on the plaza")
    _checkpoint(lv, 0, 4.5, -35.0, "second checkpoint, on the ledge")
    lv.hint(-4, 4, 0, 3, 0, -6, "The discs turn: jump again as soon as you land")
    lv.hint(-4, 4, 0, 3, -27, -30, "Jump, {jump} again in mid-air for the platform, and jump from it")
    lv.early_spots += [(0, 0.0, -5.0), (0, 0.0, -25.0), (0, 4.5, -35.0), (0, 4.5, -39.1)]
    lv.light((0, 3.0, -14.0), (1.0, 0.25, 0.25), orb="glowmagenta", rotating=True, speed=60.0, radius=3.0,
             note="red light circling over the discs")
    lv.light((-3.0, 2.5, -25.0), (0.35, 1.0, 0.4), orb="glowgreen", note="green light on the plaza")
    lv.light((3.0, 7.5, -36.0), (0.3, 0.8, 1.0), orb="glowcyan", note="cyan light over the ledge")
    lv.light((0, 3.5, -65.0), (1.0, 0.3, 1.0), orb="glowmagenta", rotating=True, speed=-45.0, radius=2.5,
             note="magenta light circling the goal")
    lv.light((2.5, 3.0, 1.0), (1.0, 0.65, 0.3), orb="glowamber", note="amber light over the start")
    lv.light((0, 5.0, -9.0), (0.75, 0.75, 0.85), linear=0.07, quadratic=0.02,
             note="soft white light over the start and the discs: keeps the first jumps readable")
    lv.spinner("bar", (0, 6.5, -25.0), 90.0, note="spinning bar high over the plaza (decoration)")
    lv.spinner("bar", (0, 7.0, -65.0), 120.0, axis=(0, 0, 1), note="bar wheeling high above the goal (decoration)")
    lv.spinner("disc", (-6.5, 2.0, -14.0), 20.0, axis=(1, 0, 0), note="disc turning on edge beside the route")
    lv.prop("stairs", (3.0, 0.625, -27.0), hull=True, note="stairs up against the ledge (triangle mesh)")
    lv.prop("ramp", (-3.0, 0.5, -25.5), hull=True, note="ramp (triangle mesh)")
    lv.prop("lamp", (-3.4, 2.0, -58.0), box=(0.3, 3.0, 0.3))
    lv.prop("pillar", (3.4, 2.5, -56.0), box=(1, 4, 1))
    lv.prop("crate", (3.2, 1.0, -66.0), box=(1, 1, 1))
    lv.prop("crate", (-3.2, 1.0, -67.0), box=(1, 1, 1), rot=(0, 30, 0))
    lv.abyss(-60, 60, 40, -110)
    return lv


def testlevel():
    lv = Level("testlevel.xml", "Sandbox: every model, shader and behaviour of the game", """
A big grid floor (top y 0, 1 tile = 1 unit) with everything on show.
  spawn (0, 1.1, 10) looking along -z.
  Left of the spawn (z 8, x -14 .. -4): the same stone cube drawn with each
  of the five lighting programs, left to right: LambertPhong, LambertPhongNormal,
  LambertPhongNormalGlobalTex, LambertPhongGlobalTex,
  LambertPhongGlobalTexUnlit.
  Row at z -2: stairs, ramp, arch, rock (triangle-mesh colliders), pillar,
  barrel, railing, static crate, lamp with its light.
  Left (x -8): a stack of dynamic crates to knock over with the ball.
  Right (x 8 .. 12, z -4 .. 0): a pit with lava and its own death zone.
  Back (z -8): a spinning disc, a bar circling on a radius, a rotating light,
  the display ball and platform, and the goal at (0, 1.3, -12).
Invisible colliders ("null" with shader "None") box in the pit edges; the
death zone under the whole sandbox catches every fall.""")
    lv.shown_title = "Sandbox"
    lv.sky = ((0.26, 0.46, 0.8), (0.78, 0.85, 0.92), (0.2, 0.2, 0.23))  # day: clear blue
    lv.start(0, 0, 10)
    lv.light((0, 10.0, 0), (1.1, 1.0, 0.9), linear=0.045, quadratic=0.0075, note="first light: casts the shadows")
    # Floor with a 4 x 4 pit at x 8 .. 12, z -4 .. 0.
    lv.floor("gridblock", -16, 8, 0.0, 16, -16, note="grid floor")
    lv.floor("gridblock", 8, 16, 0.0, 16, 0, note="grid floor right of the pit (front)")
    lv.floor("gridblock", 8, 16, 0.0, -4, -16, note="grid floor right of the pit (back)")
    lv.floor("gridblock", 12, 16, 0.0, 0, -4, note="grid floor beyond the pit")
    lv.block("lavablock", 8, 12, -3.0, -2.0, 0, -4, shader=UNLIT, note="pit floor: lava")
    lv.death_zone(8, 12, -3.0, -1.0, 0, -4, note="death zone in the pit")
    lv.add("null", (12.5, 0.25, -2.0), "None", scale=(1, 1, 1), box=(1.0, 0.5, 4.0),
           note="invisible curb (name null, shader None): a collider without a model")
    # Five shaders, one model.
    for i, shader in enumerate((PLAIN, NORMAL, GLOBAL_NORMAL, GLOBAL, UNLIT)):
        lv.add("stoneblock", (-14 + 2.5 * i, 0.75, 8.0), shader, scale=(1.5, 1.5, 1.5), box=(1.5, 1.5, 1.5),
               note="shader " + shader)
    lv.add("woodblock", (9, 0.5, 6), GLOBAL, scale=(2, 1, 2), box=(2, 1, 2))
    lv.add("metalblock", (12, 0.75, 6), GLOBAL_NORMAL, scale=(2, 1.5, 2), box=(2, 1.5, 2))
    # The kit.
    lv.prop("stairs", (-10.0, 0.625, -2.0), hull=True)
    lv.prop("ramp", (-7.0, 0.5, -2.0), hull=True)
    lv.prop("arch", (-3.5, 1.8, -2.0), hull=True)
    lv.prop("rock", (-0.5, 0.585, -2.0), hull=True)
    lv.prop("pillar", (2.0, 2.0, -2.0), box=(1, 4, 1))
    lv.prop("barrel", (4.0, 0.55, -2.0), box=(0.9, 1.1, 0.9))
    lv.prop("railing", (6.0, 0.5, -2.0), box=(2, 1, 0.1))
    lv.prop("crate", (-12.0, 0.5, -2.0), shader=PLAIN, box=(1, 1, 1), note="static crate")
    lv.prop("lamp", (14.0, 1.5, 4.0), box=(0.3, 3.0, 0.3))
    lv.light((14.6, 2.62, 4.0), (1.0, 0.85, 0.6), note="the lamp's light, under its shade")
    for k, (x, y, z) in enumerate([(-8, 0.5, 2), (-8, 1.5, 2), (-8, 2.5, 2), (-9, 0.5, 2), (-9, 1.5, 2)]):
        lv.prop("crate", (x, y, z), box=(1, 1, 1), weight=1.0, note="dynamic crate" if k == 0 else None)
    # Behaviours.
    lv.spinner("disc", (-6.0, 0.15, -8.0), 45.0, hull=True, note="RotatingObject spinning in place (stand on it)")
    lv.spinner("bar", (3.0, 3.0, -8.0), 60.0, radius=2.0, note="RotatingObject on a circle of radius 2")
    lv.light((-2.0, 2.5, -8.0), (0.3, 1.0, 0.4), orb="glowgreen", rotating=True, speed=90.0, radius=1.5,
             note="rotating PointLight")
    lv.light((6.0, 1.5, -10.0), (1.0, 0.3, 0.9), orb="glowmagenta", note="PointLight with a visible bulb")
    lv.light((-12.0, 2.0, -10.0), (0.3, 0.9, 1.0), orb="glowcyan")
    lv.add("glowwhite", (-13.0, 0.2, 12.0), UNLIT, note="the glow bulbs on their own")
    lv.add("glowamber", (-12.2, 0.2, 12.0), UNLIT)
    lv.add("ball", (8.0, 1.0, -8.0), NORMAL, scale=(0.5, 0.5, 0.5), note="the teleport ball model, on display")
    lv.add("platform", (11.0, 0.1, -8.0), PLAIN, box=(2.3, 0.2, 2.3), note="the platform model, on display")
    lv.goal(0, 0.0, -12.0)
    lv.abyss(-60, 60, 60, -60)
    return lv


LEVELS = [level01, level02, level03, testlevel]
