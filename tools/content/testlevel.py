"""The sandbox: every model, lighting program and behaviour of the game on show. Movement figures: see levels.py."""
from .levelkit import GLOBAL, GLOBAL_NORMAL, Level, NORMAL, PLAIN, UNLIT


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
