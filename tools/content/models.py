"""The model kit: every model the rig and the levels name, with its size,
materials and intended use. Each model lives in models/NAME/NAME.obj with
its MTL and its own copies of the textures it uses (texture paths stay
inside the model folder).

Sizes are model-space sizes at scale 1; all kit pieces are centred on the
middle of their bounding box, so a piece of height H standing on a floor
at y = F goes at y = F + H / 2."""
import math
from collections import OrderedDict

import numpy as np

from . import meshes as M
from . import textures as T

# material name -> (texture generator, specular strength, uses normal map)
MATERIALS = OrderedDict([
    ("stone", (T.stone, 0.15, True)),
    ("rock", (T.rock, 0.1, True)),
    ("metal", (T.metal, 0.6, True)),
    ("wood", (T.wood, 0.1, True)),
    ("crate", (T.crate, 0.1, True)),
    ("grid", (T.grid, 0.2, True)),
    ("hazard", (T.hazard, 0.4, True)),
    ("platform", (T.platform, 0.8, False)),
    ("ball", (T.ball, 0.9, True)),
    ("crystal", (T.crystal, 1.0, True)),
    ("gold", (T.gold, 1.0, True)),
    ("lava", (T.lava, 0.0, False)),
    ("glowwhite", (lambda: (T.flat_colour((1.0, 0.96, 0.86)), None), 0.0, False)),
    ("glowamber", (lambda: (T.flat_colour((1.0, 0.62, 0.18)), None), 0.0, False)),
    ("glowcyan", (lambda: (T.flat_colour((0.30, 0.95, 1.0)), None), 0.0, False)),
    ("glowmagenta", (lambda: (T.flat_colour((1.0, 0.30, 0.90)), None), 0.0, False)),
    ("glowgreen", (lambda: (T.flat_colour((0.45, 1.0, 0.40)), None), 0.0, False)),
])


def unit_cube(material):
    def build(mb):
        M.box(mb, material, (0, 0, 0), (1, 1, 1), uv="unit")
    return build


def build_ball(mb):
    M.sphere(mb, "ball", 1.0, 32, 16)


def build_platform(mb):
    rim = T.PLATFORM_RIM_V

    def uv(normal):
        if normal[1] != 0:
            return [(0, 0), (1, 0), (1, 1), (0, 1)]
        return [(0, 0), (1, 0), (1, rim), (0, rim)]
    M.box(mb, "platform", (0, 0, 0), (2.3, 0.2, 2.3), uv=uv)


def build_pillar(mb):
    M.box(mb, "stone", (0, -1.85, 0), (1.2, 0.3, 1.2), uv=1.0)
    M.frustum(mb, "stone", 0.45, 0.42, -1.7, 1.7, 16, u_repeat=3.0, cap_bottom=False, cap_top=False)
    M.box(mb, "stone", (0, 1.85, 0), (1.2, 0.3, 1.2), uv=1.0)


def build_stairs(mb):
    """Five steps of 0.25 rise and 0.5 run, climbing towards -z."""
    width, rise, run, steps = 2.0, 0.25, 0.5, 5
    bottom = -rise * steps / 2
    front = run * steps / 2
    x0, x1 = -width / 2, width / 2
    for i in range(steps):
        z_near = front - run * i
        z_far = front - run * (i + 1)
        top = bottom + rise * (i + 1)
        below = bottom + rise * i
        M.planar_quad(mb, "stone", [(x0, top, z_near), (x1, top, z_near), (x1, top, z_far), (x0, top, z_far)], 1.0)
        M.planar_quad(mb, "stone", [(x0, below, z_near), (x1, below, z_near), (x1, top, z_near), (x0, top, z_near)], 1.0)
        M.planar_quad(mb, "stone", [(x1, bottom, z_near), (x1, bottom, z_far), (x1, top, z_far), (x1, top, z_near)], 1.0)
        M.planar_quad(mb, "stone", [(x0, bottom, z_far), (x0, bottom, z_near), (x0, top, z_near), (x0, top, z_far)], 1.0)
    top = -bottom
    back = -front
    M.planar_quad(mb, "stone", [(x1, bottom, back), (x0, bottom, back), (x0, top, back), (x1, top, back)], 1.0)
    M.planar_quad(mb, "stone", [(x0, bottom, back), (x1, bottom, back), (x1, bottom, front), (x0, bottom, front)], 1.0)


def build_ramp(mb):
    """Wedge 2 wide, 4 long, rising 1 towards -z (about 14 degrees)."""
    x0, x1, z0, z1, y0, y1 = -1.0, 1.0, 2.0, -2.0, -0.5, 0.5
    M.planar_quad(mb, "metal", [(x0, y0, z0), (x1, y0, z0), (x1, y1, z1), (x0, y1, z1)], 1.0)
    M.planar_quad(mb, "metal", [(x1, y0, z1), (x0, y0, z1), (x0, y1, z1), (x1, y1, z1)], 1.0)
    M.planar_quad(mb, "metal", [(x0, y0, z1), (x1, y0, z1), (x1, y0, z0), (x0, y0, z0)], 1.0)
    for x, sign in ((x1, 1.0), (x0, -1.0)):
        n = (sign, 0.0, 0.0)
        pts = [(x, y0, z0), (x, y0, z1), (x, y1, z1)]
        mb.tri("metal", pts, [M.planar_uv(p, n, 1.0) for p in pts], [n, n, n])


def build_disc(mb):
    M.frustum(mb, "metal", 1.5, 1.5, -0.15, 0.15, 40, u_repeat=8.0, cap_density=0.5)


def build_bar(mb):
    M.box(mb, "hazard", (0, 0, 0), (4.0, 0.3, 0.3), uv=1.0)
    M.frustum(mb, "hazard", 0.25, 0.25, -0.3, 0.3, 16, u_repeat=2.0)


LAMP_LIGHT_OFFSET = (0.6, 1.12, 0.0)  # where a level puts the lamp's point light


def build_lamp(mb):
    """Street lamp 3 high: a post with an arm; the shade hangs at x = 0.6 and
    opens downwards, so a light under it casts shadows from the shade only."""
    M.frustum(mb, "metal", 0.35, 0.30, -1.5, -1.4, 16, cap_density=1.0)
    M.frustum(mb, "metal", 0.06, 0.06, -1.4, 1.5, 8, u_repeat=1.0, cap_bottom=False)
    M.box(mb, "metal", (0.3, 1.46, 0), (0.6, 0.08, 0.08), uv=1.0)
    M.frustum(mb, "metal", 0.32, 0.08, 1.22, 1.5, 16, center=(0.6, 0), cap_bottom=False, cap_density=1.0)
    M.frustum(mb, "metal", 0.31, 0.07, 1.22, 1.49, 16, center=(0.6, 0), cap_bottom=False, cap_top=False, inside=True)


def build_glow(material):
    def build(mb):
        M.sphere(mb, material, 0.2, 12, 8)
    return build


def build_arch(mb):
    """Gate 3 wide, 3.6 high, 0.6 deep; the opening is 1.8 wide and 3 high."""
    for x in (-1.2, 1.2):
        M.box(mb, "stone", (x, -0.3, 0), (0.6, 3.0, 0.6), uv=1.0)
    M.box(mb, "stone", (0, 1.5, 0), (3.0, 0.6, 0.6), uv=1.0)


def build_rock(mb):
    verts, faces = M.icosphere(2)
    rng = np.random.RandomState(7)
    bumps = rng.randn(6, 3)
    scale = np.array([0.9, 0.6, 0.75])
    displaced = []
    for v in verts:
        r = 1.0 + 0.08 * sum(math.sin(np.dot(v, b) * 3.0 + i) for i, b in enumerate(bumps))
        displaced.append(v * r * scale)
    lo = np.min(displaced, axis=0)
    hi = np.max(displaced, axis=0)
    centre = (lo + hi) / 2
    displaced = [p - centre for p in displaced]
    normals = [np.zeros(3) for _ in displaced]
    for a, b, c in faces:
        fn = np.cross(displaced[b] - displaced[a], displaced[c] - displaced[a])
        for i in (a, b, c):
            normals[i] += fn
    normals = [n / np.linalg.norm(n) for n in normals]
    for a, b, c in faces:
        fn = np.cross(displaced[b] - displaced[a], displaced[c] - displaced[a])
        pts = [displaced[a], displaced[b], displaced[c]]
        mb.tri("rock", pts, [M.planar_uv(p, fn, 1.0) for p in pts], [normals[a], normals[b], normals[c]])


def build_barrel(mb):
    """Wooden barrel 0.94 wide and 1.1 high with two iron bands."""
    profile = [(-0.55, 0.40), (-0.35, 0.45), (-0.1, 0.47), (0.1, 0.47), (0.35, 0.45), (0.55, 0.40)]
    for (y0, r0), (y1, r1) in zip(profile, profile[1:]):
        M.frustum(mb, "wood", r0, r1, y0, y1, 20, u_repeat=3.0, cap_bottom=(y0 == -0.55), cap_top=(y1 == 0.55),
                  cap_density=1.0)
    for y in (-0.33, 0.33):
        M.frustum(mb, "metal", 0.462, 0.462, y - 0.04, y + 0.04, 20, u_repeat=2.0, cap_bottom=False, cap_top=False)


def build_railing(mb):
    """Fence segment 2 long (x), 1 high, 0.1 deep."""
    for x in (-0.95, 0.95):
        M.box(mb, "metal", (x, 0, 0), (0.1, 1.0, 0.1), uv=1.0)
    for y in (0.44, 0.0):
        M.box(mb, "metal", (0, y, 0), (1.8, 0.08, 0.06), uv=1.0)


def build_tessarite(mb):
    """The goal: a six-sided crystal 2.4 high and 1.2 wide in two gold rings
    (1.6 across); every facet carries the whole facet texture."""
    top, bottom, r, sides = 1.2, -1.2, 0.6, 6
    for i in range(sides):
        a0 = 2 * math.pi * i / sides
        a1 = 2 * math.pi * (i + 1) / sides
        e0 = np.array([r * math.cos(a0), 0.0, -r * math.sin(a0)])
        e1 = np.array([r * math.cos(a1), 0.0, -r * math.sin(a1)])
        for apex in (np.array([0.0, top, 0.0]), np.array([0.0, bottom, 0.0])):
            fn = np.cross(e1 - e0, apex - e0)
            if np.dot(fn, (e0 + e1 + apex) / 3) < 0:
                fn = -fn
            mb.tri("crystal", [e0, e1, apex], [(0, 0), (1, 0), (0.5, 1)], [fn, fn, fn])
    M.ring(mb, "gold", 0.68, 0.8, 0.08, 32, tilt_x=0.0)
    M.ring(mb, "gold", 0.68, 0.8, 0.08, 32, tilt_x=math.radians(70))


def build_checkpoint(mb):
    """A marker post 2.2 high: a foot plate, a pole, a flag on one side and a crystal
    on top. The checkpoint behaviour squashes it onto its foot until it is taken and
    turns it afterwards, so the flag on one side shows the turning."""
    M.frustum(mb, "metal", 0.55, 0.5, -1.1, -0.96, 24, cap_density=1.0)
    M.frustum(mb, "metal", 0.07, 0.07, -0.96, 0.62, 10, u_repeat=1.0, cap_bottom=False)
    M.box(mb, "glowgreen", (0.42, 0.3, 0.0), (0.7, 0.44, 0.05), uv="unit")
    M.frustum(mb, "glowgreen", 0.03, 0.22, 0.56, 0.82, 6, smooth=False)
    M.frustum(mb, "glowgreen", 0.22, 0.02, 0.82, 1.1, 6, smooth=False)


# name -> (builder, materials in first-use order, size text, intended shader, collision, note)
MODELS = OrderedDict([
    ("ball", (build_ball, "sphere radius 1", "LambertPhongNormal (rig)", "rig sphere 0.25 at scale 0.25", "the teleport ball")),
    ("platform", (build_platform, "2.3 x 0.2 x 2.3", "LambertPhong (rig)", "rig box 2.3 x 0.2 x 2.3", "the placed platform")),
    ("stoneblock", (unit_cube("stone"), "1 x 1 x 1", "LambertPhongNormalGlobalTex", "boxShape = scale", "floors and walls")),
    ("gridblock", (unit_cube("grid"), "1 x 1 x 1", "LambertPhongNormalGlobalTex", "boxShape = scale", "floors that show scale (1 tile = 1 unit)")),
    ("metalblock", (unit_cube("metal"), "1 x 1 x 1", "LambertPhongNormalGlobalTex", "boxShape = scale", "metal floors and walls")),
    ("woodblock", (unit_cube("wood"), "1 x 1 x 1", "LambertPhongGlobalTex", "boxShape = scale", "wooden decks")),
    ("hazardblock", (unit_cube("hazard"), "1 x 1 x 1", "LambertPhongNormalGlobalTex", "boxShape = scale", "striped edge of a step or curb that stops the walk")),
    ("lavablock", (unit_cube("lava"), "1 x 1 x 1", "LambertPhongGlobalTexUnlit", "none (visual) or boxShape = scale", "glowing pit floor inside death zones")),
    ("crate", (unit_cube("crate"), "1 x 1 x 1", "LambertPhongNormal", "boxShape 1 x 1 x 1", "static or dynamic crate")),
    ("pillar", (build_pillar, "1.2 x 4 x 1.2", "LambertPhongNormal", "boxShape 1 x 4 x 1 or generateConvexHull at scale 1", "column with base and capital")),
    ("stairs", (build_stairs, "2 x 1.25 x 2.5", "LambertPhongNormal", "generateConvexHull at scale 1", "five steps 0.25 high, 0.5 deep, climbing towards -z")),
    ("ramp", (build_ramp, "2 x 1 x 4", "LambertPhongNormal", "generateConvexHull at scale 1", "wedge rising 1 over 4 towards -z")),
    ("disc", (build_disc, "3 x 0.3 x 3 (radius 1.5)", "LambertPhongNormal", "generateConvexHull at scale 1", "round platform; spins with RotatingObject radius 0, axis y")),
    ("bar", (build_bar, "4 x 0.6 x 0.5", "LambertPhongNormal", "none (decoration)", "spinning hazard bar")),
    ("lamp", (build_lamp, "1.27 x 3 x 0.7; origin on the post axis, x -0.35 .. 0.92", "LambertPhongNormal", "boxShape 0.3 x 3 x 0.3 or none", "street lamp; put its light at pos + (0.6, 1.12, 0)")),
    ("glowwhite", (build_glow("glowwhite"), "sphere radius 0.2", "LambertPhongGlobalTexUnlit", "none", "visible bulb of a light")),
    ("glowamber", (build_glow("glowamber"), "sphere radius 0.2", "LambertPhongGlobalTexUnlit", "none", "visible bulb of a light")),
    ("glowcyan", (build_glow("glowcyan"), "sphere radius 0.2", "LambertPhongGlobalTexUnlit", "none", "visible bulb of a light")),
    ("glowmagenta", (build_glow("glowmagenta"), "sphere radius 0.2", "LambertPhongGlobalTexUnlit", "none", "visible bulb of a light")),
    ("glowgreen", (build_glow("glowgreen"), "sphere radius 0.2", "LambertPhongGlobalTexUnlit", "none", "visible bulb of a light")),
    ("arch", (build_arch, "3 x 3.6 x 0.6", "LambertPhongNormal", "generateConvexHull at scale 1", "gate; opening 1.8 wide, 3 high")),
    ("rock", (build_rock, "2 x 1.17 x 1.46", "LambertPhongNormal", "none or generateConvexHull at scale 1", "boulder")),
    ("barrel", (build_barrel, "0.94 x 1.1 x 0.94", "LambertPhongNormal", "boxShape 0.9 x 1.1 x 0.9", "wooden barrel with iron bands")),
    ("railing", (build_railing, "2 x 1 x 0.1", "LambertPhongNormal", "boxShape 2 x 1 x 0.1", "fence segment")),
    ("checkpoint", (build_checkpoint, "1.1 x 2.2 x 1.1; the flag reaches x 0.77", "LambertPhong", "boxShape 3 x 3 x 3 (a sensor; pos where the player's centre stands, 1.1 above the floor)", "checkpoint marker: low and still until taken, then risen and turning")),
    ("tessarite", (build_tessarite, "1.6 x 2.4 x 1.6", "LambertPhongNormal", "boxShape 1.6 x 2.4 x 1.6, weight > 0", "the goal crystal")),
])


def texture_files(material):
    _, _, has_normal = MATERIALS[material]
    return material + "_diffuse.png", (material + "_normal.png" if has_normal else None)
