"""Level 3: spinning stones and coloured lights, every skill together. Movement figures: see levels.py."""
from .levelkit import GLOBAL, Level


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
    lv.checkpoint(0, 0.0, -27.0, note="first checkpoint, on the plaza")
    lv.checkpoint(0, 4.5, -35.0, note="second checkpoint, on the ledge")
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
