"""Level 3: everything moves. A turning bridge, a platform that circles a pit, a
row of spinning stones, a ride to a wall climbed with the placed platform, and a
finale with the ball. Movement figures: see levels.py."""
import math

from .levelkit import GLOBAL, Level

# Moving pieces are drawn with their own texture coordinates: world-space
# texturing would make the surface swim under the player's feet.
MOVING = "LambertPhongNormal"
STONE = (4.0, 0.5, 4.0)            # a spinning or circling stone: 4 x 4, 0.5 thick, top at y 0

# Where each piece stands; the route comments and the playthrough script use these.
BRIDGE = (0.0, -17.0)              # turning bridge: 13 x 3, spins about its middle
BRIDGE_SPEED = 22.5                # degrees per second: a quarter turn every 4 s
CIRCLE_RADIUS = 5.0
CIRCLER_A = (22.0, -14.5)          # first circling stone: centre of its circle
CIRCLER_B = (44.0, -14.5)          # second, turning the other way
CIRCLER_SPEED = 40.0               # half a circle in 4.5 s; both pass their near side at 4.5 s, 13.5 s ...
ROW_X = 57.5                       # the spinning stones and the walk after them run along this x
ROW = (-29.5, -35.5, -41.5, -47.5, -53.5)   # their middles, 6 apart: one full jump each
ROW_SPEEDS = (45.0, -60.0, 75.0, -50.0, 90.0)
LIFT = (ROW_X, -69.5)              # the third circling stone, carrying the player to the high wall
LIFT_SPEED = 32.0                  # its near side at 8.4 s, 19.7 s, 30.9 s, 42.2 s ...
FINALE_X = 62.5                    # the line of the finale, squared up against the ledge's side wall


def _sweep(radius=0.0):
    """How far from the centre a stone's corners reach as it turns."""
    return math.hypot(radius + STONE[0] / 2, STONE[2] / 2)


def level03():
    lv = Level("level03.xml", "Everything moves: turning, circling and spinning stones, then every skill together", """
Route (the view starts along -z and turns only for the throws); floors are
level at y 0 until the high wall.
  Turning bridge: from the start floor (z 4 .. -10.2) walk onto the bridge
  (13 x 3, turning about (0, -17) at 22.5 deg/s) when it points along the
  walk (t 4 s, 12 s ...), stop on its near arm, ride it a quarter turn until
  that arm points +x (t 8 s, 16 s ...) and walk off it to the right onto the
  landing (x 6.8 .. 14.4; first checkpoint).
  Circling stones: a 0.5 curb at x 14 stops the walk; step back (+z)
  against the low wall on the landing's near side (z -14.5). A stone circles
  (22, -14.5) at radius 5 and passes the curb at 4.5 s, 13.5 s, 22.5 s ...:
  jump (holding right) to land on it as it passes, let go, ride half a circle
  and jump off to the right onto the island (x 29.5 .. 36.4). Its curb and
  its low wall square the walk up again; the second stone circles
  (44, -14.5) the other way, with the same timing: ride it to the far floor
  (x 51.8 .. 58; second checkpoint).
  Spinning stones: walk right against the wall at x 58, then along -z to the
  curb at z -24.4: five stones spin in a row along x 57.5, 6 apart; full
  jumps from middle to middle, then onto the next floor (z -56.4 .. -62).
  Ride to the high wall: a curb at z -62 stops the walk; a third stone
  circles (57.5, -69.5) at radius 5. Jump onto it as it passes (near side at
  z -64.5, 42.2 s; it comes round every 11.25 s), ride half a circle to the wall (the ledge top 4.5, face
  at z -76.9), jump, place the platform at the top of the jump, jump again
  onto the ledge (third checkpoint).
  Finale: walk right against the side wall (x 63), then along -z: a full
  jump up the 2.2 wall, walk to the curb at z -93.6, throw the ball across
  the 14-wide gap to the floor 3 lower, where it rolls to a low wall;
  teleport; lob it up onto the 7-high ledge, teleport again, and hit the goal,
  turning on its stand 15 units behind the ledge's edge, beyond any lob.
Shortcut: from the first landing a narrow beam (1 wide, a 2-wide gap in each leg) runs
along -z to a corner wall at z -61.6, then right along z -61.1 to the floor
before the third circling stone: it catches that stone one turn earlier.
The death zone (top y -6) with lava below covers everything.""")
    lv.shown_title = "Level 3 - Spinning Stones"
    lv.sky = ((0.06, 0.04, 0.18), (0.5, 0.28, 0.55), (0.07, 0.03, 0.09))  # night: violet, glowing low
    lv.start(0, 0, 0)
    lv.light((30.0, 22.0, -60.0), (1.1, 1.0, 0.9), linear=0.014, quadratic=0.0009,
             note="first light: casts the shadows, high over the middle of the level")

    # -- Turning bridge: ride a platform that turns -----------------------------
    bx, bz = BRIDGE
    lv.floor("stoneblock", -3, 3, 0.0, 4, -10.2, note="start floor")
    lv.hint(-3, 3, 0, 3, -3, -10.2, "The bridge turns: step on when it lines up, ride it round, step off")
    lv.spinner("gridblock", (bx, -0.25, bz), BRIDGE_SPEED, scale=(13.0, 0.5, 3.0), box=(13.0, 0.5, 3.0),
               shader=MOVING, note="turning bridge: along x at 0 s, along z at 4 s, 12 s ...")
    lv.floor("stoneblock", 6.8, 14.4, 0.0, -14, -20, note="landing to the right of the bridge")
    lv.block("stoneblock", 6.8, 14.0, 0.0, 1.0, -13.0, -14.0, note="low wall: the walk squares up against it")
    lv.checkpoint(10.0, 0.0, -17.0, note="first checkpoint, off the bridge")

    # -- Circling stones: time a jump to a platform that comes round -------------
    lv.lip(14.0, 14.4, 0.0, 0.5, -14, -20, note="curb: stops the walk at the pit")
    lv.hint(10.5, 14.4, 0, 3, -14, -20, "The stone circles: wait for it, {jump} to jump on, ride it round, jump off")
    for (cx, cz), speed, what in ((CIRCLER_A, CIRCLER_SPEED, "first"), (CIRCLER_B, -CIRCLER_SPEED, "second")):
        near = cx - CIRCLE_RADIUS - STONE[0] / 2
        lv.spinner("metalblock", (cx, -0.25, cz), speed, radius=CIRCLE_RADIUS, scale=STONE, box=STONE,
                   shader=MOVING, note="%s circling stone: at the near side at 4.5 s, 13.5 s ..., far side 4.5 s later" % what)
        lv.jump("onto the %s circling stone as it passes" % what, rise=0.0, gap=near - (cx - _sweep(CIRCLE_RADIUS) - 0.3))
        lv.jump("off the %s circling stone" % what, rise=0.0, gap=0.5)
    ax, bxc = CIRCLER_A[0], CIRCLER_B[0]
    island = (ax + _sweep(CIRCLE_RADIUS) + 0.2, bxc - _sweep(CIRCLE_RADIUS) - 0.3)
    lv.floor("stoneblock", island[0], island[1], 0.0, -13, -19, note="island between the circling stones")
    lv.block("stoneblock", island[0], island[1] - 0.4, 0.0, 1.0, -13.0, -14.0, note="low wall: the walk squares up against it")
    lv.lip(island[1] - 0.4, island[1], 0.0, 0.5, -14, -19, note="curb: stops the walk at the second pit")
    far = bxc + _sweep(CIRCLE_RADIUS) + 0.2
    lv.floor("stoneblock", far, ROW_X + 0.5, 0.0, -13, -24.4, note="far floor")
    lv.block("stoneblock", ROW_X + 0.5, ROW_X + 1.5, 0.0, 3.0, -13, -24.4, note="wall: squares the walk up before the row")
    lv.checkpoint(ROW_X - 3.0, 0.0, -14.5, note="second checkpoint, after the circling stones")

    # -- Spinning stones in a row: jump from middle to middle ------------------
    lv.lip(far, ROW_X + 0.5, 0.0, 0.5, -24.0, -24.4, note="curb before the spinning stones")
    lv.hint(far, ROW_X + 0.5, 0, 3, -19, -24.4, "The stones spin: keep to their middles and jump with {jump}")
    for k, (z, speed) in enumerate(zip(ROW, ROW_SPEEDS)):
        lv.spinner("metalblock", (ROW_X, -0.25, z), speed, scale=STONE, box=STONE, shader=MOVING,
                   note="spinning stone %d" % (k + 1))
    lv.jump("from the curb onto spinning stone 1", rise=0.0, gap=(-ROW[0] - STONE[2] / 2) - 24.4,
            take_off=(ROW_X, 0.0, -24.4))
    for k in range(len(ROW) - 1):
        lv.jump("spinning stone %d to %d" % (k + 1, k + 2), rise=0.0, gap=6.0 - STONE[2],
                take_off=(ROW_X, 0.0, ROW[k] - STONE[2] / 2))
    row_end = ROW[-1] - _sweep() - 0.1
    lv.floor("stoneblock", ROW_X - 3.5, ROW_X + 1.7, 0.0, row_end, -62, note="floor after the row")
    lv.block("stoneblock", ROW_X + 0.7, ROW_X + 1.7, 0.0, 1.0, row_end, -61.6, note="low wall: squares the walk from the shortcut")
    lv.jump("last spinning stone onto the floor", rise=0.0, gap=(ROW[-1] - STONE[2] / 2) - row_end,
            take_off=(ROW_X, 0.0, ROW[-1] - STONE[2] / 2))

    # -- Ride to the high wall and climb it with the placed platform -----------
    lx, lz = LIFT
    lv.lip(ROW_X - 3.5, ROW_X + 1.7, 0.0, 0.5, -61.6, -62, note="curb: stops the walk at the third pit")
    lv.spinner("metalblock", (lx, -0.25, lz), LIFT_SPEED, radius=CIRCLE_RADIUS, scale=STONE, box=STONE,
               shader=MOVING, note="third circling stone: from the curb round to the high wall")
    lv.jump("onto the third circling stone", rise=0.0, gap=(-lz - CIRCLE_RADIUS - STONE[2] / 2) - 62.0)
    wall_z = lz - _sweep(CIRCLE_RADIUS) - 0.12
    fx = FINALE_X
    lv.floor("stoneblock", lx - 7.5, fx + 0.5, 4.5, wall_z, -84.4,
             note="the ledge, 4.5 above the stone: jump, platform at the top, jump")
    lv.block("stoneblock", fx + 0.5, fx + 1.5, 4.5, 8.5, wall_z, -84.4, note="side wall: squares the finale up")
    lv.checkpoint(fx - 2.0, 4.5, -78.0, note="third checkpoint, on the ledge")

    # -- Finale: full jump, the ball across the gap and up the wall, the goal ----
    lo, hi = fx - 7.5, fx + 7.5
    lv.floor("stoneblock", lo + 0.5, hi - 1, 6.7, -84.4, -94, note="upper ledge: a full jump up (2.2)")
    lv.lip(lo + 0.5, fx + 0.5, 4.5, 6.7, -84.0, -84.4, note="its striped edge")
    lv.jump("full jump up the 2.2 wall", rise=2.2, gap=0.0)
    lv.block("hazardblock", lo + 0.5, hi - 1, 6.7, 7.2, -93.6, -94.0, note="striped curb at the gap: stand here and throw")
    lv.floor("stoneblock", lo, hi, 3.7, -108.0, -121.5, note="far floor, 3 lower, across the 14-wide gap")
    lv.block("metalblock", lo, hi, 3.7, 4.3, -117.5, -118.1, note="low wall: stops the rolling ball 4 before the high wall")
    lv.block("stoneblock", lo, hi, 3.7, 10.7, -121.5, -122.5, note="the 7-high wall")
    lv.floor("stoneblock", lo, hi, 10.7, -122.5, -143.5, note="the high ledge")
    lv.block("metalblock", lo, hi, 10.7, 11.3, -132.5, -133.1, note="low wall on the high ledge: stops the rolling ball")
    lv.block("stoneblock", lo, hi, 10.7, 14.7, -143.5, -144.5, note="back wall: catches long throws")
    lv.block("stoneblock", lo - 1, lo, 10.7, 14.7, -122.5, -144.5, note="side wall")
    lv.block("stoneblock", hi, hi + 1, 10.7, 14.7, -122.5, -144.5, note="side wall")
    lv.spinner("metalblock", (fx + 0.6, 10.85, -137.5), 20.0, scale=(3.0, 0.3, 3.0), box=(3.0, 0.3, 3.0),
               shader=MOVING, note="the goal's turning stand")
    lv.goal(fx + 0.6, 11.0, -137.5)
    lv.throw("throw across the gap from the curb", (fx, 6.7, -93.1), 10, "rests against metalblock")
    for pitch in (70, 75):
        lv.throw("lob onto the high ledge from the low wall", (fx + 0.3, 3.7, -117.0), pitch, "rests against metalblock")
    lv.throw("throw at the goal over the low wall", (fx + 0.6, 10.7, -132.25), 10, "goal")
    lv.early_spots += [(0, 0.0, -5.0), (10, 0.0, -17.0), (ROW_X - 3, 0.0, -20.0), (ROW_X, 0.0, -59.0),
                       (fx - 2.0, 4.5, -78.0), (fx, 6.7, -93.1), (fx, 3.7, -113.0), (fx, 3.7, -117.0),
                       (lo + 2, 3.7, -117.0), (hi - 2, 3.7, -117.0)]

    # -- Shortcut: a narrow beam from the first landing to the floor before the third
    # circling stone, past every circling and spinning stone. It saves one turn of
    # that stone: it comes round again 11.25 s after the route's own pass.
    beam = (13.0, 14.0)
    lv.floor("metalblock", beam[0], beam[1], 0.0, -20, -38, note="shortcut: narrow beam along -z")
    lv.floor("metalblock", beam[0], beam[1], 0.0, -40, -59, note="shortcut: the beam after its gap")
    lv.floor("metalblock", 12, 15, 0.0, -59, -61.6, note="shortcut: the beam's corner")
    lv.block("stoneblock", 12, 15, 0.0, 1.5, -61.6, -62.6, note="shortcut: the corner's wall squares the turn")
    lv.floor("metalblock", 15, 34, 0.0, -60.6, -61.6, note="shortcut: narrow beam along +x, in line with the curb")
    lv.floor("metalblock", 36, ROW_X - 3.5, 0.0, -60.6, -61.6, note="shortcut: the beam after its gap")
    def half_circle(centre):
        return [(centre[0] - CIRCLE_RADIUS * math.cos(math.radians(a)), centre[1] - CIRCLE_RADIUS * math.sin(math.radians(a)))
                for a in range(0, 181, 15)]
    cz = CIRCLER_A[1]
    lv.routes = dict(main=[(0, 0), (0, bz), (13.5, bz), (13.5, cz)] + half_circle(CIRCLER_A) + [(35.5, cz)]
                     + half_circle(CIRCLER_B) + [(ROW_X, cz), (ROW_X, -23.5), (ROW_X, ROW[0])],
                     shortcut=[(0, 0), (0, bz), (13.5, bz), (13.5, -61.1), (ROW_X + 0.2, -61.1)])
    lv.routes["main"] += [(ROW_X, -61.1)]

    # -- Lights: the mood shifts from amber to green, cyan, magenta and red -----
    lv.light((2.5, 3.0, 1.0), (1.0, 0.65, 0.3), orb="glowamber", note="amber light over the start")
    lv.light((bx, 3.5, bz), (1.0, 0.6, 0.25), orb="glowamber", rotating=True, speed=-60.0, radius=4.0,
             note="amber light circling over the bridge")
    lv.light((33.0, 3.5, -14.5), (0.35, 1.0, 0.4), orb="glowgreen", rotating=True, speed=-50.0, radius=9.0,
             note="green light circling over the circling stones")
    lv.light((ROW_X - 3.5, 3.0, -41.5), (0.3, 0.8, 1.0), orb="glowcyan", rotating=True, speed=70.0, radius=2.0,
             note="cyan light turning beside the spinning stones")
    lv.light((lx, 4.0, lz), (1.0, 0.3, 1.0), orb="glowmagenta", rotating=True, speed=-40.0, radius=3.5,
             note="magenta light circling over the third pit")
    lv.light((fx - 4.0, 9.5, -90.0), (0.6, 0.5, 1.0), orb="glowcyan", note="violet-blue light over the ledges")
    lv.light((fx, 7.0, -114.0), (1.0, 0.35, 0.6), orb="glowmagenta", note="rose light at the foot of the high wall")
    lv.light((fx + 0.5, 14.0, -137.5), (1.0, 0.3, 0.3), orb="glowmagenta", rotating=True, speed=45.0, radius=2.5,
             note="red light circling the goal")

    # -- Decoration beside the route, never on it -------------------------------
    lv.spinner("bar", (bx, 6.0, bz), 90.0, note="spinning bar high over the bridge (decoration)")
    lv.spinner("disc", (-6.5, 2.0, -14.0), 20.0, axis=(1, 0, 0), note="disc turning on edge beside the bridge")
    lv.spinner("bar", (fx + 0.6, 16.0, -137.5), 120.0, axis=(0, 0, 1), note="bar wheeling above the goal")
    lv.prop("lamp", (-2.6, 1.5, -6.0), box=(0.3, 3.0, 0.3))
    lv.prop("crate", (2.4, 0.5, 2.5), box=(1, 1, 1))
    lv.prop("barrel", (2.4, 0.55, 1.0), box=(0.9, 1.1, 0.9))
    lv.prop("pillar", (ROW_X - 0.5, 2.0, -13.6), box=(1, 4, 1))
    lv.prop("lamp", (lx - 6.5, 6.0, -80.0), box=(0.3, 3.0, 0.3))
    lv.prop("barrel", (fx + 5.5, 4.25, -110.0), box=(0.9, 1.1, 0.9))
    lv.prop("arch", (fx + 0.5, 12.5, -143.1), hull=True, note="gate behind the goal")
    lv.abyss(-40, 100, 40, -170)
    return lv
