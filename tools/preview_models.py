#!/usr/bin/python3
"""Renders every model of data/models into one contact sheet PNG with a tiny
software rasteriser (textured, one directional light, normal from the OBJ),
so the kit can be looked at without building the game.

    /usr/bin/python3 tools/preview_models.py [out.png]
"""
import math
import os
import struct
import sys
import zlib

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content import png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CELL = 220


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, _, colour = struct.unpack(">IIBB", body[:10])
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * channels
    out = np.zeros((h, stride), dtype=np.int32)
    prev = np.zeros(stride, dtype=np.int32)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = np.frombuffer(raw, dtype=np.uint8, count=stride, offset=y * (stride + 1) + 1).astype(np.int32)
        cur = np.zeros(stride, dtype=np.int32)
        for x in range(stride):
            a = cur[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if ftype == 0:
                v = line[x]
            elif ftype == 1:
                v = line[x] + a
            elif ftype == 2:
                v = line[x] + b
            elif ftype == 3:
                v = line[x] + (a + b) // 2
            else:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                v = line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)
            cur[x] = v & 255
        out[y] = cur
        prev = cur
    return out.reshape(h, w, channels)[..., :3].astype(float) / 255.0


def load_obj(path):
    vs, vts, vns, faces, mats, cur = [], [], [], [], {}, None
    folder = os.path.dirname(path)
    for line in open(path):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "v":
            vs.append([float(x) for x in parts[1:4]])
        elif parts[0] == "vt":
            vts.append([float(x) for x in parts[1:3]])
        elif parts[0] == "vn":
            vns.append([float(x) for x in parts[1:4]])
        elif parts[0] == "mtllib":
            name = None
            for l2 in open(os.path.join(folder, parts[1])):
                p2 = l2.split()
                if p2 and p2[0] == "newmtl":
                    name = p2[1]
                elif p2 and p2[0] == "map_Kd":
                    mats[name] = read_png(os.path.join(folder, p2[1]))
        elif parts[0] == "usemtl":
            cur = parts[1]
        elif parts[0] == "f":
            idx = [[int(i) - 1 for i in c.split("/")] for c in parts[1:]]
            faces.append((cur, idx))
    return np.array(vs), np.array(vts), np.array(vns), faces, mats


def render(path):
    vs, vts, vns, faces, mats = load_obj(path)
    img = np.full((CELL, CELL, 3), 0.18)
    zbuf = np.full((CELL, CELL), -1e9)
    yaw, pitch = math.radians(35), math.radians(25)
    rot_y = np.array([[math.cos(yaw), 0, math.sin(yaw)], [0, 1, 0], [-math.sin(yaw), 0, math.cos(yaw)]])
    rot_x = np.array([[1, 0, 0], [0, math.cos(pitch), -math.sin(pitch)], [0, math.sin(pitch), math.cos(pitch)]])
    rot = rot_x @ rot_y
    centre = (vs.max(0) + vs.min(0)) / 2
    extent = np.linalg.norm(vs - centre, axis=1).max()
    cam = (vs - centre) @ rot.T
    scale = CELL * 0.45 / extent
    sx = CELL / 2 + cam[:, 0] * scale
    sy = CELL / 2 - cam[:, 1] * scale
    light = np.array([0.4, 0.8, 0.45])
    light /= np.linalg.norm(light)
    for mat, idx in faces:
        tex = mats[mat]
        th, tw, _ = tex.shape
        p = np.array([i[0] for i in idx])
        t = np.array([i[1] for i in idx])
        n = np.array([i[2] for i in idx])
        x, y, z = sx[p], sy[p], cam[p, 2]
        area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])
        if area >= 0:  # counter-clockwise on screen (y down) means front facing
            continue
        x0, x1 = max(int(x.min()), 0), min(int(x.max()) + 1, CELL - 1)
        y0, y1 = max(int(y.min()), 0), min(int(y.max()) + 1, CELL - 1)
        if x0 > x1 or y0 > y1:
            continue
        gy, gx = np.mgrid[y0:y1 + 1, x0:x1 + 1] + 0.5
        w0 = ((x[1] - gx) * (y[2] - gy) - (x[2] - gx) * (y[1] - gy)) / area
        w1 = ((x[2] - gx) * (y[0] - gy) - (x[0] - gx) * (y[2] - gy)) / area
        w2 = 1 - w0 - w1
        inside = (w0 >= 0) & (w1 >= 0) & (w2 >= 0)
        if not inside.any():
            continue
        depth = w0 * z[0] + w1 * z[1] + w2 * z[2]
        sub = zbuf[y0:y1 + 1, x0:x1 + 1]
        draw = inside & (depth > sub)
        if not draw.any():
            continue
        uv = w0[..., None] * vts[t[0]] + w1[..., None] * vts[t[1]] + w2[..., None] * vts[t[2]]
        nn = w0[..., None] * vns[n[0]] + w1[..., None] * vns[n[1]] + w2[..., None] * vns[n[2]]
        nn = nn / np.maximum(np.linalg.norm(nn, axis=-1, keepdims=True), 1e-9)
        tx = (np.floor(uv[..., 0] % 1.0 * tw)).astype(int) % tw
        ty = (np.floor((1 - uv[..., 1] % 1.0) * th)).astype(int) % th
        colour = tex[ty, tx] * (0.25 + 0.75 * np.clip(nn @ light, 0, 1))[..., None]
        sub[draw] = depth[draw]
        img[y0:y1 + 1, x0:x1 + 1][draw] = colour[draw]
    return img


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-content", "models_preview.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    names = sorted(os.listdir(os.path.join(ROOT, "data", "models")))
    cells = [render(os.path.join(ROOT, "data", "models", n, n + ".obj")) for n in names]
    cols = 6
    while len(cells) % cols:
        cells.append(np.full((CELL, CELL, 3), 0.1))
    rows = [np.concatenate(cells[i:i + cols], axis=1) for i in range(0, len(cells), cols)]
    png.write_png(out, (np.clip(np.concatenate(rows, axis=0), 0, 1) * 255).astype(np.uint8))
    print("preview of %d models: %s (order: %s)" % (len(names), out, ", ".join(names)))


if __name__ == "__main__":
    main()
