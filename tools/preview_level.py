#!/usr/bin/python3
"""Software-rendered preview of a level file, for checking layouts before
the game can show them: textured models placed as the level says (pose,
scale, the world-space texturing of the "GlobalTex" programs, unlit bulbs),
one sun-like light, from the spawn point's eye and from above.

    /usr/bin/python3 tools/preview_level.py data/level/level02.xml [out.png]
"""
import math
import os
import sys
import xml.etree.ElementTree as ET

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from content import png  # noqa: E402
from content.models import MATERIALS  # noqa: E402

W, H = 640, 360
FOV = math.radians(60)
XSI = "{http://www.w3.org/2001/XMLSchema-instance}type"
GLOBAL_TILES_PER_UNIT = 0.5  # as the GlobalTex vertex programs do


def vec(node):
    return np.array([float(node.findtext(c)) for c in "xyz"])


def rot(axis, a):
    c, s = math.cos(a), math.sin(a)
    m = np.eye(4)
    i, j = [(1, 2), (0, 2), (0, 1)][axis]
    m[i, i], m[i, j], m[j, i], m[j, j] = c, -s, s, c
    if axis == 1:
        m[0, 2], m[2, 0] = s, -s
    return m


def model_matrix(pos, r, scale):
    t = np.eye(4)
    t[:3, 3] = pos
    s = np.diag([scale[0], scale[1], scale[2], 1.0])
    return t @ rot(0, r[0]) @ rot(1, r[1]) @ rot(2, r[2]) @ s


_obj_cache, _tex_cache = {}, {}


def texture(material):
    if material not in _tex_cache:
        _tex_cache[material] = MATERIALS[material][0]()[0].astype(float) / 255.0
    return _tex_cache[material]


def load_obj(models, name):
    if name in _obj_cache:
        return _obj_cache[name]
    vs, vts, vns, tris, cur = [], [], [], [], None
    for line in open(os.path.join(models, name, name + ".obj")):
        p = line.split()
        if not p:
            continue
        if p[0] == "v":
            vs.append([float(x) for x in p[1:4]])
        elif p[0] == "vt":
            vts.append([float(x) for x in p[1:3]])
        elif p[0] == "vn":
            vns.append([float(x) for x in p[1:4]])
        elif p[0] == "usemtl":
            cur = p[1]
        elif p[0] == "f":
            idx = [[int(i) - 1 for i in c.split("/")] for c in p[1:]]
            tris.append((cur, idx))
    _obj_cache[name] = (np.array(vs), np.array(vts), np.array(vns), tris)
    return _obj_cache[name]


def look_at(eye, target):
    f = target - eye
    f /= np.linalg.norm(f)
    r = np.cross(f, [0, 1, 0])
    r /= np.linalg.norm(r)
    u = np.cross(r, f)
    m = np.eye(4)
    m[0, :3], m[1, :3], m[2, :3] = r, u, -f
    m[:3, 3] = -m[:3, :3] @ eye
    return m


def clip_near(poly, near=0.1):
    """Sutherland-Hodgman against view-space z = -near; each vertex is
    (view position, payload array)."""
    out = []
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        ina, inb = a[0][2] <= -near, b[0][2] <= -near
        if ina:
            out.append(a)
        if ina != inb:
            t = (-near - a[0][2]) / (b[0][2] - a[0][2])
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def render(level_path, eye, target):
    models = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(level_path))), "models")
    img = np.zeros((H, W, 3))
    img[:] = (0.05, 0.05, 0.08)
    zbuf = np.full((H, W), np.inf)
    view = look_at(np.array(eye, float), np.array(target, float))
    focal = (H / 2) / math.tan(FOV / 2)
    sun = np.array([0.35, 0.85, 0.4])
    sun /= np.linalg.norm(sun)
    for el in ET.parse(level_path).getroot().find("elements"):
        name, shader = el.findtext("name"), el.findtext("shader")
        if name == "null" or shader == "None":
            continue
        m = model_matrix(vec(el.find("pos")), vec(el.find("rot")) * 0.017453292, vec(el.find("scale")))
        normal_m = np.linalg.inv(m[:3, :3]).T
        vs, vts, vns, tris = load_obj(models, name)
        world = (m @ np.c_[vs, np.ones(len(vs))].T).T[:, :3]
        camera = (view @ np.c_[world, np.ones(len(world))].T).T[:, :3]
        global_tex = "GlobalTex" in shader
        unlit = "Unlit" in shader
        for material, idx in tris:
            tex = texture(material)
            th, tw, _ = tex.shape
            poly = []
            for v, t, n in idx:
                nw = normal_m @ vns[n]
                nw /= np.linalg.norm(nw)
                if global_tex:
                    a = np.abs(nw)
                    p = world[v] * GLOBAL_TILES_PER_UNIT
                    uv = (p[0], p[2]) if a[1] >= max(a[0], a[2]) else ((p[2], -p[1]) if a[0] >= a[2] else (p[0], -p[1]))
                else:
                    uv = vts[t]
                poly.append((camera[v], np.r_[uv, nw]))
            poly = clip_near(poly)
            if len(poly) < 3:
                continue
            for k in range(1, len(poly) - 1):
                tri = [poly[0], poly[k], poly[k + 1]]
                z = np.array([-p[0][2] for p in tri])
                x = np.array([W / 2 + focal * p[0][0] / -p[0][2] for p in tri])
                y = np.array([H / 2 - focal * p[0][1] / -p[0][2] for p in tri])
                area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])
                if area >= 0:
                    continue
                x0, x1 = max(int(x.min()), 0), min(int(x.max()) + 1, W - 1)
                y0, y1 = max(int(y.min()), 0), min(int(y.max()) + 1, H - 1)
                if x0 > x1 or y0 > y1:
                    continue
                gy, gx = np.mgrid[y0:y1 + 1, x0:x1 + 1] + 0.5
                w0 = ((x[1] - gx) * (y[2] - gy) - (x[2] - gx) * (y[1] - gy)) / area
                w1 = ((x[2] - gx) * (y[0] - gy) - (x[0] - gx) * (y[2] - gy)) / area
                w2 = 1 - w0 - w1
                inside = (w0 >= 0) & (w1 >= 0) & (w2 >= 0)
                if not inside.any():
                    continue
                pw = np.stack([w0 / z[0], w1 / z[1], w2 / z[2]])
                depth = 1.0 / pw.sum(axis=0)
                sub = zbuf[y0:y1 + 1, x0:x1 + 1]
                draw = inside & (depth < sub)
                if not draw.any():
                    continue
                attrs = sum(pw[i][..., None] * tri[i][1] for i in range(3)) * depth[..., None]
                u, v, nn = attrs[..., 0], attrs[..., 1], attrs[..., 2:5]
                tx = np.floor((u % 1.0) * tw).astype(int) % tw
                ty = np.floor((1 - v % 1.0) * th).astype(int) % th
                colour = tex[ty, tx]
                if not unlit:
                    nn = nn / np.maximum(np.linalg.norm(nn, axis=-1, keepdims=True), 1e-9)
                    colour = colour * (0.3 + 0.7 * np.clip(nn @ sun, 0, 1))[..., None]
                fog = np.clip((depth - 40) / 120, 0, 0.7)[..., None]
                colour = colour * (1 - fog) + np.array([0.05, 0.05, 0.08]) * fog
                sub[draw] = depth[draw]
                img[y0:y1 + 1, x0:x1 + 1][draw] = colour[draw]
    return img


def main():
    level = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(HERE), "build-content",
                                                             os.path.basename(level).replace(".xml", ".png"))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    spawn = None
    for el in ET.parse(level).getroot().find("elements"):
        mod = el.find("updateModule")
        if mod is not None and mod.get(XSI) == "PlayerStartPoint":
            spawn = vec(el.find("pos"))
    eye = spawn + [0, 0.55, 0]
    first = render(level, eye, eye + [0, -0.05, -1])
    above = render(level, spawn + [14, 16, 10], spawn + [0, -2, -28])
    png.write_png(out, (np.clip(np.concatenate([first, above], axis=0), 0, 1) * 255).astype(np.uint8))
    print("preview of %s: %s (top: the spawn point's view; bottom: from above)" % (level, out))


if __name__ == "__main__":
    main()
