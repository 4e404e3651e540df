#!/usr/bin/env python3
"""Draws the game's icon, data/icons/riftgame.png (256x256 RGBA): a glowing rift ring on a
dark rounded tile with the teleport ball in front of it. Pure Python so it runs anywhere;
the desktop entry, the Windows programs and the game window all use this one picture."""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 256


def smoothstep(edge0, edge1, x):
    t = min(max((x - edge0) / (edge1 - edge0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def over(dst, src):
    """Porter-Duff 'over' for straight-alpha RGBA floats."""
    sa = src[3]
    da = dst[3] * (1 - sa)
    a = sa + da
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * da) / a for i in range(3)) + (a,)


def pixel(x, y):
    cx = cy = SIZE / 2
    px, py = x + 0.5, y + 0.5
    colour = (0.0, 0.0, 0.0, 0.0)

    # Rounded tile: a dark blue-violet gradient.
    half, radius = SIZE / 2 - 6, 44
    qx, qy = max(abs(px - cx) - (half - radius), 0), max(abs(py - cy) - (half - radius), 0)
    tile_dist = math.hypot(qx, qy) - radius
    tile_alpha = 1 - smoothstep(-1.0, 1.0, tile_dist)
    shade = py / SIZE
    colour = over(colour, (0.07 + 0.05 * shade, 0.06, 0.16 + 0.10 * shade, tile_alpha))

    # The rift: an elliptic ring with a soft glow, cyan fading to magenta downwards.
    ex, ey = (px - cx) / 86, (py - (cy - 6)) / 104
    ring_dist = abs(math.hypot(ex, ey) - 1) * 90
    t = smoothstep(cy - 110, cy + 100, py)
    ring_rgb = (0.25 + 0.75 * t, 0.95 - 0.65 * t, 1.0 - 0.1 * t)
    glow = math.exp(-ring_dist / 9) * 0.85 * tile_alpha
    core = (1 - smoothstep(3.0, 6.0, ring_dist)) * tile_alpha
    colour = over(colour, ring_rgb + (glow,))
    colour = over(colour, (0.9 + 0.1 * ring_rgb[0], 0.95, 1.0, core))

    # Inside the rift: a faint starfield-like haze.
    if math.hypot(ex, ey) < 1:
        haze = 0.18 * (1 - math.hypot(ex, ey))
        colour = over(colour, (0.55, 0.35, 0.95, haze * tile_alpha))

    # The teleport ball, lit from the upper left, in front of the ring's lower right.
    bx, by, br = cx + 44, cy + 58, 34
    d = math.hypot(px - bx, py - by)
    if d < br + 1.5:
        nx, ny = (px - bx) / br, (py - by) / br
        nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
        lx, ly, lz = -0.5, -0.6, 0.62
        diffuse = max(0.0, nx * lx + ny * ly + nz * lz)
        spec = max(0.0, nz * 0.9 + diffuse * 0.1) ** 24
        base = (1.0, 0.62, 0.12)
        rgb = tuple(min(1.0, 0.18 * c + 0.85 * c * diffuse + 0.7 * spec) for c in base)
        colour = over(colour, rgb + (1 - smoothstep(br - 1.0, br + 1.0, d),))
    return colour


def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data/icons/riftgame.png"
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r, g, b, a = pixel(x, y)
            row += [round(r * 255), round(g * 255), round(b * 255), round(a * 255)]
        rows.append(row)
    write_png(out, rows)
    print(out)


if __name__ == "__main__":
    main()
