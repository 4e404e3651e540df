"""Level 2: the platform placed in mid-air: climb, cross, throw from it; crossing after
crossing over pillars; then a route that needs walking, jumping, the platform and the ball
together. Movement figures: see levels.py."""
from .levelkit import Level

# Heights of the route's floors (tops), in the order the route meets them.
START, LEDGE, UPPER, CROSSED, SHELF, TERRACE = 0.0, 4.5, 9.0, 12.5, 12.5, 17.0
CLIFF = TERRACE + 11.5      # beyond any lob from the terrace, within one from the platform
YARD = CLIFF - 11.5         # the drop beyond the cliff; pillars lead back up
P1, P2, P3 = YARD + 3.5, YARD + 7.0, YARD + 8.5   # each beyond a jump, within a platform crossing
TOWER = CLIFF               # the last pillar crossing comes back to the cliff's height
LANDING = TOWER - 4.5       # across the chasm from the tower: the ball's place
BASTION = CLIFF + 3.5       # the far side of the corridor's crossing
KEEP = BASTION + 4.5        # climbed from the bastion
SUMMIT = KEEP + 6.6         # beyond any throw from the keep's curb, within one from the platform
KX = 31.0                   # the bastion's wall: the keep from here on
DEEP = -6.0                 # blocks over the abyss reach down to the death zone


def level02():
    lv = Level("level02.xml", "The ledge and the gap: the platform placed in mid-air, then with the ball", """
Route (the view starts along -z); floors are 8 wide unless said otherwise.
  Climb: spawn (0, 1.1, 0) on the start floor (top 0); the grid wall at z -10
  rises 4.5, too high for one jump: jump against it, press jump again near the
  top (the platform appears under the feet), jump again and walk onto the ledge.
  A fall here costs nothing: the start floor is below.
  A 2-wide gap over the lava (a plain jump) to a foothold at the foot of a
  second 4.5 wall: the same climb, now over the lava. First checkpoint on top.
  Cross: a 4.5-wide gap whose far side is 3.5 higher (beyond any jump): jump,
  place the platform over the gap, jump again from it.
  Then the same across a 4-wide gap onto a shelf at the foot of a 4.5 wall: the
  shelf is real ground, so the platform can be placed again for the climb.
  Second checkpoint on the terrace.
  Chain: the striped curb stops the player 4.9 before a cliff 11.5 high: too
  high to climb, too high to throw onto from the floor. Take the ball, jump,
  place the platform, lob the ball from it onto the cliff (it rolls to a low
  wall), teleport.
  Pillars: hop the low wall and walk off the cliff's far edge (z -95): the drop
  of 11.5 lands in the pillar yard (third checkpoint). Three pillars rise out
  of the lava, 7 deep and 6 wide: cross to the first (4.5 wide, 3.5 up), and
  from its top, which is ground and gives the platform back, to the second
  (the same), then to the third (5.5 wide, 1.5 up) and to the tower (4 wide,
  3 up, the cliff's height). The curb at z -153.1 stops the player: across a
  16-wide chasm the landing lies 4.5 lower, beyond any jump with the platform
  (at most 14.1 with the platform placed at its best, deep in the fall).
  Throw the ball onto it (it rolls to the corridor's face), teleport (fourth
  checkpoint), and climb the face, 4.5 high, with the platform.
  Finale: the wall at z -183.5 turns the walk right (+x) along
  a corridor: a 3-wide gap (a plain jump), a 4.5-wide crossing 3.5 up onto the
  bastion (the platform), whose far wall (x 31) is climbed with the platform
  onto the keep; its end wall at x 43.5 turns the walk -z; fifth checkpoint.
  The curb at z -196.1 stops the player: across a 14-wide chasm the summit lies
  6.6 higher, out of reach of any throw from the curb. Take the ball, jump out
  over the chasm, place the platform, throw from it onto the summit (it rolls
  to a low wall), teleport; hop the wall, and from the last curb throw at the
  goal under its roof (a lintel and the roof keep out every throw from before).
Shortcut: from the corridor's corner (x 10), forward and right over three
stones, each 1.2 higher, to the bastion's far end; the crossing is skipped and
the keep is climbed beside the curb.""")
    lv.shown_title = "Level 2 - The Ledge and the Gap"
    lv.sky = ((0.1, 0.26, 0.42), (0.62, 0.78, 0.8), (0.08, 0.1, 0.12))  # evening: deep teal over a pale horizon
    # The scripted route takes 65.48 s on the timer (the shortcut 63.28 s): gold asks for a
    # near-best run of the main route or the shortcut, bronze for a steady first clean run.
    lv.times(68, 83, 112)
    lv.start(0, START, 0)
    lv.light((6.0, 40.0, -60.0), (1.1, 1.0, 0.9), linear=0.014, quadratic=0.0008,
             note="first light: casts the shadows, high over the middle of the level")

    # -- Climb: the platform lifts the player up a wall one jump cannot. -----------------
    lv.floor("stoneblock", -4, 4, START, 4, -10, note="start floor")
    lv.floor("gridblock", -4, 4, LEDGE, -10, -22, note="the ledge, 4.5 high: needs the placed platform")
    lv.jump("first climb with the platform", rise=LEDGE - START, gap=0.0, platform=True)
    lv.hint(-4, 4, START, START + 3, -3, -10, "Jump, then press {jump} again in mid-air: a platform appears under your feet")
    lv.hint(-4, 4, START + 2.5, LEDGE, -7, -10, "From the platform, jump again onto the ledge")
    # the same over the lava: a plain jump to a foothold, then the climb
    lv.floor("metalblock", -3, 3, LEDGE, -24, -28, bottom=DEEP, note="foothold at the foot of the second wall")
    lv.jump("2-wide gap to the foothold", rise=0.0, gap=2.0, take_off=(0, LEDGE, -22.0))
    lv.floor("gridblock", -4, 4, UPPER, -28, -40, bottom=DEEP, note="upper floor: the second climb")
    lv.jump("second climb, from the foothold", rise=UPPER - LEDGE, gap=0.0, platform=True)
    lv.checkpoint(0, UPPER, -31.5, note="first checkpoint, on top of the second climb")

    # -- Cross: jump, place the platform over the gap, jump again. -------------------------
    lv.floor("stoneblock", -4, 4, CROSSED, -44.5, -54, bottom=DEEP, note="across the 4.5-wide gap, 3.5 higher")
    lv.jump("crossing to the higher side", rise=CROSSED - UPPER, gap=4.5, take_off=(0, UPPER, -40.0), platform=True)
    lv.hint(-4, 4, UPPER, UPPER + 3, -34, -40,
            "Too far, too high: jump, {jump} over the gap, then jump again from the platform")
    lv.floor("metalblock", -4, 4, SHELF, -58, -66, bottom=DEEP, note="shelf at the foot of the terrace wall")
    lv.jump("crossing to the shelf", rise=SHELF - CROSSED, gap=4.0, take_off=(0, CROSSED, -54.0), platform=True)
    lv.floor("gridblock", -4, 4, TERRACE, -66, -81.5, bottom=DEEP, note="the terrace: climbed from the shelf")
    lv.jump("climb from the shelf", rise=TERRACE - SHELF, gap=0.0, platform=True)
    lv.hint(-4, 4, SHELF, SHELF + 3, -61, -66, "Touching the ground gives the platform back: climb again")
    lv.checkpoint(0, TERRACE, -69.5, note="second checkpoint, on the terrace")

    # -- Chain: throw from the platform onto a cliff nothing else reaches. ----------------
    lv.lip(-4, 4, TERRACE, TERRACE + 0.5, -77.1, -77.5, note="striped curb: the throwing spot")
    lv.block("stoneblock", -4, 4, TERRACE, CLIFF, -81.5, -82.5, note="face of the cliff, 11.5 high")
    lv.floor("stoneblock", -4, 4, CLIFF, -82.5, -95.0, bottom=TERRACE, note="cliff top, its far edge over the pillar yard")
    lv.block("metalblock", -4, 4, CLIFF, CLIFF + 0.6, -91.5, -92.1, note="low wall: stops the rolling ball")
    lv.hint(-4, 4, TERRACE, TERRACE + 3, -73.5, -77.5,
            "Too high to throw from here: jump, place the platform, throw from it and follow")
    for top in (TERRACE + 2.62, TERRACE + 2.98):
        for pitch in (72, 78):
            lv.throw("lob onto the cliff from the platform", (0, top, -76.6), pitch, "rests against metalblock")

    # -- Pillars: crossing after crossing, each pillar top the ground that gives the platform
    # back; then the ball across a chasm, and a climb from where it came down. --------------
    lv.jump("low wall on the cliff", rise=0.6, gap=0.0)
    lv.floor("stoneblock", -4, 4, YARD, -95.0, -106.0, bottom=DEEP, note="the pillar yard, 11.5 below the cliff top")
    lv.checkpoint(0, YARD, -101.0, note="third checkpoint, where the drop from the cliff lands")
    pillars = [("gridblock", P1, -110.5, -117.5, 4.5), ("stoneblock", P2, -122.0, -129.0, 4.5),
               ("gridblock", P3, -134.5, -141.5, 5.5)]
    edge, top = -106.0, YARD
    for k, (model, height, z0, z1, gap) in enumerate(pillars):
        lv.floor(model, -3, 3, height, z0, z1, bottom=DEEP, note="pillar %d, %.1f above the last" % (k + 1, height - top))
        lv.jump("crossing to pillar %d" % (k + 1), rise=height - top, gap=gap, take_off=(0, top, edge), platform=True)
        edge, top = z1, height
    lv.hint(-3, 3, P1, P1 + 3, -110.5, -117.5,
            "The pillar top gives the platform back: jump, press {jump}, then jump again", done="jump")
    lv.floor("stoneblock", -4, 4, TOWER, -145.5, -153.5, bottom=DEEP, note="the tower, across the last crossing")
    lv.jump("crossing to the tower", rise=TOWER - P3, gap=4.0, take_off=(0, P3, -141.5), platform=True)
    lv.lip(-4, 4, TOWER, TOWER + 0.5, -153.1, -153.5, note="striped curb at the chasm: the throwing spot")
    lv.floor("metalblock", -4, 4, LANDING, -169.5, -176.5, bottom=DEEP,
             note="the landing: 16 across the chasm and 4.5 lower, only the ball gets there")
    lv.checkpoint(-1.0, LANDING, -175.0, note="fourth checkpoint, where the teleport puts the player")
    for pitch in (10, 15, 20):
        lv.throw("throw across the chasm onto the landing", (0, TOWER, -152.6), pitch, "rests against stoneblock")
    lv.jump("climb from the landing to the corridor", rise=CLIFF - LANDING, gap=0.0, platform=True)
    lv.early_spots += [(0, YARD, -105.2), (0, P2, -128.2), (0, TOWER, -152.6), (0, LANDING, -176.0)]

    # -- Finale: the corridor along +x, the bastion and the keep, the chasm, the summit. ----
    lv.floor("stoneblock", -4, 10, CLIFF, -176.5, -183.5, bottom=DEEP, note="corridor, first stretch; its face is the climb from the landing")
    lv.block("stoneblock", -4, 6, CLIFF, CLIFF + 4.0, -183.5, -184.5, note="corridor wall: the walk turns right")
    lv.floor("stoneblock", 13, 18, CLIFF, -176.5, -183.5, bottom=DEEP, note="stepping block between the gaps")
    lv.jump("3-wide gap in the corridor", rise=0.0, gap=3.0, take_off=(10.0, CLIFF, -183.0), along_x=True)
    lv.floor("stoneblock", 22.5, KX, BASTION, -174.5, -196.5, bottom=DEEP, note="the bastion, 3.5 higher across the crossing")
    lv.jump("crossing to the bastion", rise=BASTION - CLIFF, gap=4.5, take_off=(18.0, CLIFF, -183.0), along_x=True,
            platform=True)
    lv.floor("gridblock", KX, KX + 12.5, KEEP, -174.5, -196.5, bottom=DEEP, note="the keep, climbed from the bastion")
    lv.jump("climb onto the keep", rise=KEEP - BASTION, gap=0.0, platform=True)
    px = KX + 12.0                  # where the keep's end wall stops the player
    lv.block("stoneblock", KX + 12.5, KX + 13.5, KEEP, KEEP + 4, -174.5, -196.5,
             note="end wall of the corridor: the walk turns -z")
    # beside the walk along -z at px, its box reaching over the route
    lv.checkpoint(px - 1.2, KEEP, -187.0, note="fifth checkpoint, before the chasm")
    lv.lip(KX, KX + 12.5, KEEP, KEEP + 0.5, -196.1, -196.5, note="striped curb at the chasm")
    lv.hint(KX, KX + 12.5, KEEP, KEEP + 3, -189.5, -196.1, "Jump out over the chasm, place the platform and throw from it")
    sx0, sx1 = px - 10.5, px + 6.5  # the summit's sides
    lv.floor("stoneblock", sx0, sx1, SUMMIT, -210.5, -236.5, bottom=DEEP, note="the summit, 6.6 higher across the chasm")
    lv.block("metalblock", sx0, sx1, SUMMIT, SUMMIT + 0.6, -216.5, -217.1, note="low wall: stops the rolling ball")
    lv.jump("low wall on the summit", rise=0.6, gap=0.0)
    lv.lip(sx0, sx1, SUMMIT, SUMMIT + 0.5, -223.6, -224.0, note="striped curb: the last throwing spot")
    lv.block("stoneblock", sx0, sx1, SUMMIT, SUMMIT + 5, -236.5, -237.5, note="back wall: catches long throws")
    lv.block("stoneblock", sx0 - 1, sx0, SUMMIT, SUMMIT + 5, -210.5, -237.5, note="side wall")
    lv.block("stoneblock", sx1, sx1 + 1, SUMMIT, SUMMIT + 5, -210.5, -237.5, note="side wall")
    lv.block("metalblock", sx0 - 1, sx1 + 1, SUMMIT + 4.2, SUMMIT + 4.7, -224.5, -237.5,
             note="roof over the goal, beyond the reach of any throw from the chasm")
    lv.block("metalblock", sx0 - 1, sx1 + 1, SUMMIT + 3.0, SUMMIT + 4.2, -224.5, -225.0,
             note="lintel under the roof's edge: steep lobs cannot slip under it")
    gx = px + 0.6
    lv.goal(gx, SUMMIT, -228.4)
    for z in (-198.0, -199.0, -200.0):
        for top in (KEEP + 2.62, KEEP + 2.98):
            lv.throw("throw onto the summit from the platform over the chasm", (px, top, z), 36,
                     "rests against metalblock")
    lv.throw("throw at the goal over the curb", (px, SUMMIT, -223.1), 10, "goal")
    lv.early_spots += [(0, START, -5.0), (0, LEDGE, -15.0), (0, UPPER, -35.0), (0, CROSSED, -50.0),
                       (0, TERRACE, -76.6), (0, TERRACE + 3.0, -76.6), (0, CLIFF, -91.2), (5, CLIFF, -183),
                       (px - 3, KEEP, -185.5), (px, KEEP, -195.6)]
    # over the chasm, standing on the platform
    lv.early_spots += [(x, KEEP + h, z) for x in (px - 10, px - 5, px) for h in (2.6, 3.0)
                       for z in (-197.5, -199.0, -200.5)]

    # -- Shortcut: stepping stones from the corridor's corner to the bastion's far end. ----
    # Run diagonally (forward and right) from the corner; each stone is 1.2 higher, the
    # last level with the bastion; then the keep is climbed from there, and the walk along
    # it is the main route's last stretch.
    stones = [(14.0, -187.0), (17.0, -190.0), (20.5, -194.0)]
    for k, (x, z) in enumerate(stones):
        # the last one is wide and reaches the bastion, which catches a long last hop
        x0, x1, z0, z1 = (x - 1.5, x + 1.5, z + 1.5, z - 1.5) if k < 2 else (18.5, 22.5, -191.5, -196.5)
        lv.floor("metalblock", x0, x1, min(CLIFF + 1.2 * (k + 1), BASTION), z0, z1, bottom=DEEP,
                 note="shortcut stone %d" % (k + 1))
    lv.routes = dict(main=[(0, 0), (0, -183.0), (px, -183.0), (px, -195.6)],
                     shortcut=[(0, 0), (0, -183.0), (9, -183.0)] + stones + [(KX - 0.5, -193.0), (px, -193.0),
                                                                          (px, -195.6)])

    # -- Lights and decoration beside the route, never on it. ------------------------------
    lv.light((2.5, 2.5, -7.0), (0.3, 0.9, 1.0), orb="glowcyan", note="cyan light at the foot of the ledge")
    lv.light((-3.0, UPPER + 3.0, -36.0), (1.0, 0.65, 0.3), orb="glowamber", note="amber light over the first crossing")
    lv.light((3.0, TERRACE + 4.0, -70.0), (0.3, 0.9, 1.0), orb="glowcyan", rotating=True, speed=40.0, radius=2.0,
             note="cyan light circling over the terrace")
    lv.light((-3.5, P2 + 2.5, -131.5), (1.0, 0.65, 0.3), orb="glowamber", note="amber light between the pillars")
    lv.light((8.0, CLIFF + 3.0, -179.5), (1.0, 0.65, 0.3), orb="glowamber", note="amber light in the corridor")
    lv.light((KX + 5.0, KEEP + 3.5, -187.0), (0.6, 0.9, 1.0), orb="glowcyan", note="light at the chasm")
    lv.light((gx - 3.0, SUMMIT + 2.0, -228.4), (1.0, 0.3, 0.9), orb="glowmagenta", rotating=True, speed=-45.0,
             radius=2.0, note="magenta light circling the goal")
    lv.prop("crate", (-3.2, 0.5, -1.0), box=(1, 1, 1))
    lv.prop("barrel", (3.1, 0.55, 1.5), box=(0.9, 1.1, 0.9))
    lv.prop("lamp", (3.4, LEDGE + 1.5, -14.0), box=(0.3, 3.0, 0.3))
    lv.prop("pillar", (-3.4, UPPER + 2.0, -38.5), box=(1, 4, 1))
    lv.prop("pillar", (3.4, UPPER + 2.0, -38.5), box=(1, 4, 1))
    lv.prop("rock", (3.0, CROSSED + 0.585, -51.0), hull=True)
    lv.prop("barrel", (-3.3, TERRACE + 0.55, -69.0), box=(0.9, 1.1, 0.9))
    lv.prop("lamp", (-3.4, CLIFF + 1.5, -83.0), box=(0.3, 3.0, 0.3))
    lv.prop("lamp", (3.4, TOWER + 1.5, -151.5), box=(0.3, 3.0, 0.3))
    lv.prop("crate", (23.2, BASTION + 0.5, -175.3), box=(1, 1, 1))
    lv.prop("arch", (KX + 10.0, SUMMIT + 1.8, -236.1), hull=True, note="gate behind the goal")
    lv.abyss(-60, 90, 40, -265)
    return lv
