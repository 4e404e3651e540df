"""Level 2: the platform placed in mid-air, then the ball across a gap. Movement figures: see levels.py."""
from .levelkit import Level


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
    lv.checkpoint(0, 4.5, -15.0, note="first checkpoint, on the ledge")
    lv.checkpoint(0, -1.5, -42.5, note="second checkpoint, where the teleport across the gap lands")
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
