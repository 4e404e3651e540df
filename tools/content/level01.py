"""Level 1: walking, the short and the full jump, a fall and the way back, then the ball. Movement figures: see levels.py."""
from .levelkit import Level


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
    # The scripted routes (tests/fixtures/playthrough/level01.txt and timed/level01.txt) take
    # 40.78 s on the timer, at 1/10, 1/60 and 1/144 s frames alike.
    lv.times(43, 52, 70)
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
    lv.checkpoint(0, 3.3, -57.0, note="first checkpoint, after the gaps")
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
    lv.checkpoint(bx, 3.3, -75.0, note="second checkpoint, before the ball")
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
