"""Procedural textures: every image of the game is computed here from fixed
seeds, so a rerun of the generator gives the same pixels.

Conventions: arrays are (rows, columns) with row 0 at the top of the image;
the OBJ files use v = 0 at the bottom, as the format intends. Normal maps
are tangent space, +X along +u, +Y along +v (the image's up), stored as
n * 0.5 + 0.5. All textures tile seamlessly so that the world-space
("GlobalTex") programs can repeat them over big blocks."""
import numpy as np

SIZE = 256


def _rng(seed):
    return np.random.RandomState(seed)


def value_noise(h, w, cells_y, cells_x, rng):
    """Tileable value noise in [0, 1]: a random lattice with smoothstep
    interpolation that wraps at the image border."""
    lattice = rng.rand(cells_y, cells_x)
    ys = np.arange(h) * cells_y / h
    xs = np.arange(w) * cells_x / w
    y0 = np.floor(ys).astype(int)
    x0 = np.floor(xs).astype(int)
    fy = ys - y0
    fx = xs - x0
    fy = fy * fy * (3 - 2 * fy)
    fx = fx * fx * (3 - 2 * fx)
    y1 = (y0 + 1) % cells_y
    x1 = (x0 + 1) % cells_x
    y0 %= cells_y
    x0 %= cells_x
    a = lattice[np.ix_(y0, x0)]
    b = lattice[np.ix_(y0, x1)]
    c = lattice[np.ix_(y1, x0)]
    d = lattice[np.ix_(y1, x1)]
    fx = fx[None, :]
    fy = fy[:, None]
    top = a + (b - a) * fx
    bottom = c + (d - c) * fx
    return top + (bottom - top) * fy


def fbm(h, w, base, octaves, rng, gain=0.5, stretch=(1, 1)):
    total = np.zeros((h, w))
    amplitude, norm = 1.0, 0.0
    cells = base
    for _ in range(octaves):
        total += amplitude * value_noise(h, w, max(1, cells * stretch[0]), max(1, cells * stretch[1]), rng)
        norm += amplitude
        amplitude *= gain
        cells *= 2
    return total / norm


def grid_coords(h, w):
    y, x = np.mgrid[0:h, 0:w].astype(float)
    return y, x


def lerp(a, b, t):
    a = np.asarray(a, dtype=float)
    b = np.asarray(b, dtype=float)
    t = np.asarray(t, dtype=float)[..., None]
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def to_image(rgb):
    return (np.clip(rgb, 0.0, 1.0) * 255.0 + 0.5).astype(np.uint8)


def normal_map(height, strength):
    """Tangent-space normal map from a tileable height field (wrap-around
    central differences)."""
    dx = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) * 0.5
    # Row index grows downwards while v grows upwards.
    dy = (np.roll(height, 1, axis=0) - np.roll(height, -1, axis=0)) * 0.5
    n = np.stack([-dx * strength, -dy * strength, np.ones_like(height)], axis=-1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    return to_image(n * 0.5 + 0.5)


def flat_colour(rgb, size=SIZE):
    img = np.empty((size, size, 3))
    img[:] = rgb
    return to_image(img)


# --- materials -------------------------------------------------------------

def stone(seed=11):
    """Grey-beige stone slabs, two courses per tile with running bond."""
    rng = _rng(seed)
    h = w = SIZE
    y, x = grid_coords(h, w)
    course = (y // (h / 2)).astype(int)
    xs = (x + course * (w / 4)) % w
    col = (xs // (w / 2)).astype(int)
    ly = y - course * (h / 2)
    lx = xs - col * (w / 2)
    edge = np.minimum.reduce([ly, h / 2 - 1 - ly, lx, w / 2 - 1 - lx])
    tint = rng.uniform(-0.07, 0.07, size=(2, 2))[course, col]
    grain = fbm(h, w, 8, 5, rng)
    speck = value_noise(h, w, 64, 64, rng)
    base = 0.50 + tint + (grain - 0.5) * 0.22 + (speck - 0.5) * 0.06
    bevel = smoothstep(1.5, 9.0, edge)
    colour = lerp((0.20, 0.19, 0.18), np.stack([base * 1.02, base * 0.97, base * 0.90], -1), bevel)
    height = bevel * 0.8 + (grain - 0.5) * 0.35
    return to_image(colour), normal_map(height, 6.0)


def metal(seed=23):
    """Brushed steel panels with seams and rivets."""
    rng = _rng(seed)
    h = w = SIZE
    y, x = grid_coords(h, w)
    brushed = fbm(h, w, 4, 4, rng, stretch=(16, 1))
    blotch = fbm(h, w, 4, 3, rng)
    ly = y % (h / 2)
    lx = x
    seam = np.minimum.reduce([ly, h / 2 - 1 - ly, lx, w - 1 - lx])
    seam_mask = smoothstep(1.0, 3.5, seam)
    rivet = np.zeros((h, w))
    for cy in (10, h / 2 - 11):
        for cx in (10, w / 2, w - 11):
            for off in (0, h / 2):
                d = np.hypot(y - (cy + off), x - cx)
                rivet = np.maximum(rivet, np.clip(1 - (d / 5.0) ** 2, 0, 1))
    base = 0.52 + (brushed - 0.5) * 0.18 + (blotch - 0.5) * 0.12 + rivet * 0.15
    colour = np.stack([base * 0.95, base * 0.98, base * 1.05], -1) * seam_mask[..., None] + 0.12 * (1 - seam_mask[..., None])
    height = seam_mask * 0.6 + np.sqrt(rivet) * 0.8 + (brushed - 0.5) * 0.15
    return to_image(colour), normal_map(height, 5.0)


def _wood_grain(h, w, rng, planks, stagger=True):
    y, x = grid_coords(h, w)
    plank = (y // (h / planks)).astype(int)
    ly = y - plank * (h / planks)
    warp = fbm(h, w, 4, 3, rng, stretch=(2, 1))
    rings = np.sin((ly * 0.55 + warp * 9.0 + plank * 3.1) * 1.7 + np.sin(x * 2 * np.pi / w * 2 + plank) * 1.5)
    fine = value_noise(h, w, 64, 8, rng)
    tint = rng.uniform(-0.06, 0.06, size=planks)[plank]
    t = 0.5 + rings * 0.25 + (fine - 0.5) * 0.3
    colour = lerp((0.36, 0.22, 0.12), (0.62, 0.43, 0.25), t) + tint[..., None]
    gap = np.minimum(ly, h / planks - 1 - ly)
    if stagger:
        joint_x = ((plank * 97) % 4) * (w / 4) + w / 8
        gap = np.minimum(gap, np.abs(((x - joint_x[...]) + w / 2) % w - w / 2) + 0.0)
    gap_mask = smoothstep(0.8, 2.5, gap)
    return colour, gap_mask, t


def wood(seed=31):
    rng = _rng(seed)
    colour, gap_mask, t = _wood_grain(SIZE, SIZE, rng, 4)
    colour = colour * gap_mask[..., None] + np.array([0.10, 0.06, 0.03]) * (1 - gap_mask[..., None])
    height = gap_mask * 0.7 + t * 0.15
    return to_image(colour), normal_map(height, 5.0)


def crate(seed=37):
    """Plank crate face: a raised frame around vertical boards and a brace."""
    rng = _rng(seed)
    h = w = SIZE
    y, x = grid_coords(h, w)
    boards, gaps, t = _wood_grain(w, h, rng, 5, stagger=False)
    boards = np.transpose(boards, (1, 0, 2))
    gaps = gaps.T
    t = t.T
    frame_w = 30
    border = np.minimum.reduce([y, h - 1 - y, x, w - 1 - x])
    in_frame = border < frame_w
    frame_colour, _, ft = _wood_grain(h, w, rng, 1, stagger=False)
    brace_d = np.abs((x - y)) / np.sqrt(2)
    in_brace = (brace_d < 20) & ~in_frame
    colour = boards * gaps[..., None] + np.array([0.09, 0.05, 0.02]) * (1 - gaps[..., None])
    colour = np.where(in_frame[..., None] | in_brace[..., None], frame_colour * 0.85, colour)
    edge = np.where(in_frame, np.minimum(border, frame_w - 1 - border), np.where(in_brace, 20 - brace_d, 99))
    shade = smoothstep(0.0, 3.0, edge)
    colour = colour * (0.55 + 0.45 * shade[..., None])
    nail = np.zeros((h, w))
    for cy, cx in ((15, 15), (15, w - 16), (h - 16, 15), (h - 16, w - 16), (15, w // 2), (h - 16, w // 2)):
        nail = np.maximum(nail, np.clip(1 - np.hypot(y - cy, x - cx) / 3.5, 0, 1))
    colour = colour * (1 - nail[..., None]) + 0.25 * nail[..., None]
    height = np.where(in_frame | in_brace, 0.9, gaps * 0.55) * 0.8 + t * 0.1 + nail * 0.3
    return to_image(colour), normal_map(height, 5.0)


def grid(seed=41):
    """Prototype grid. The world-space programs repeat a texture every 2
    units, so the tile holds 2 x 2 unit cells: thick lines every unit, thin
    lines every quarter unit, and an orange tick in one corner of the tile."""
    rng = _rng(seed)
    h = w = SIZE
    y, x = grid_coords(h, w)

    def line_distance(step):
        dy = np.abs(((y + 0.5) % step) - 0.5)
        dx = np.abs(((x + 0.5) % step) - 0.5)
        dy = np.minimum(dy, step - dy)
        dx = np.minimum(dx, step - dx)
        return np.minimum(dx, dy)

    unit = 1 - smoothstep(1.2, 2.6, line_distance(SIZE / 2))
    quarter = 1 - smoothstep(0.3, 1.1, line_distance(SIZE / 8))
    noise = value_noise(h, w, 32, 32, rng)
    colour = np.array([0.70, 0.72, 0.76]) + (noise[..., None] - 0.5) * 0.04
    colour = lerp(colour, (0.47, 0.50, 0.57), quarter * 0.8)
    colour = lerp(colour, (0.16, 0.20, 0.30), unit)
    corner = (x > 5) & (x < 28) & (y > h - 28) & (y < h - 5) & (x - 5 < h - 5 - y)
    colour = np.where(corner[..., None], np.array([0.93, 0.55, 0.15]), colour)
    height = 1 - np.maximum(unit, quarter * 0.5)
    return to_image(colour), normal_map(height, 3.0)


def hazard(seed=43):
    """Yellow and black warning stripes, worn at the edges."""
    rng = _rng(seed)
    h = w = SIZE
    y, x = grid_coords(h, w)
    stripe = ((x + y) % (w / 4)) < (w / 8)
    wear = fbm(h, w, 8, 4, rng)
    yellow = np.array([0.95, 0.74, 0.10])
    black = np.array([0.07, 0.07, 0.08])
    colour = np.where(stripe[..., None], yellow, black)
    colour = colour * (0.85 + 0.3 * (wear[..., None] - 0.5))
    scratch = wear > 0.72
    colour = np.where(scratch[..., None], np.array([0.45, 0.45, 0.47]), colour)
    height = 0.5 + (wear - 0.5) * 0.4 - scratch * 0.2
    return to_image(colour), normal_map(height, 4.0)


def platform():
    """The placed platform: a dark glass slab with a glowing cyan grid and a
    hazard-striped rim, unlike any level surface."""
    h = w = SIZE
    y, x = grid_coords(h, w)
    border = np.minimum.reduce([y, h - 1 - y, x, w - 1 - x])
    step = 32.0
    d = np.minimum(np.abs(((x + 0.5) % step) - step / 2), np.abs(((y + 0.5) % step) - step / 2))
    d = step / 2 - d
    glow = np.exp(-d / 2.0)
    colour = np.array([0.02, 0.10, 0.16]) + glow[..., None] * np.array([0.25, 0.95, 1.0])
    centre = np.hypot(y - h / 2, x - w / 2)
    ring = np.exp(-np.abs(centre - 56) / 3.0)
    colour = colour + ring[..., None] * np.array([0.3, 1.0, 1.0])
    band = 18
    stripe = ((x + y) % 24) < 12
    rim = np.where(stripe[..., None], np.array([1.0, 0.80, 0.10]), np.array([0.05, 0.05, 0.06]))
    colour = np.where((border < band)[..., None], rim, colour)
    edge_glow = np.exp(-np.abs(border - band) / 2.0)
    colour = colour + edge_glow[..., None] * np.array([0.2, 0.9, 1.0]) * 0.8
    return to_image(colour), None


PLATFORM_RIM_V = 16.0 / SIZE  # the side faces of the slab sample this band of the rim


def ball(seed=53):
    """Equirectangular map of the teleport ball: deep indigo shell with cyan
    energy seams along eight meridians and three parallels."""
    rng = _rng(seed)
    h, w = SIZE, 2 * SIZE
    y, x = grid_coords(h, w)
    swirl = fbm(h, w, 4, 5, rng, stretch=(1, 2))
    meridian = np.abs(((x + 0.5) % (w / 8)) - w / 16)
    meridian = w / 16 - meridian
    parallel = np.min([np.abs(y - h * f) for f in (0.25, 0.5, 0.75)], axis=0)
    d = np.minimum(meridian, parallel)
    line = np.exp(-d / 1.6)
    halo = np.exp(-d / 7.0)
    base = lerp((0.06, 0.03, 0.22), (0.25, 0.10, 0.55), swirl)
    colour = base + halo[..., None] * np.array([0.05, 0.35, 0.55]) + line[..., None] * np.array([0.55, 1.0, 1.0])
    height = 1 - np.exp(-d / 2.5) * 0.9 + (swirl - 0.5) * 0.2
    return to_image(colour), normal_map(height, 4.0)


def crystal(seed=59):
    """Goal crystal facet: each facet maps to the triangle (0,0) (1,0) (0.5,1)
    in uv, so the rim of that triangle is painted as a bright edge."""
    rng = _rng(seed)
    h = w = SIZE
    y, x = grid_coords(h, w)
    u = (x + 0.5) / w
    v = 1 - (y + 0.5) / h
    # Distances to the three edges of the facet triangle in uv units.
    d_base = v
    d_left = (2 * u - v) / np.sqrt(5)
    d_right = (2 * (1 - u) - v) / np.sqrt(5)
    d = np.clip(np.minimum.reduce([d_base, d_left, d_right]), 0, None)
    streak = fbm(h, w, 4, 4, rng, stretch=(1, 6))
    inner = lerp((0.55, 0.05, 0.75), (1.0, 0.35, 0.85), v * 0.7 + streak * 0.3)
    sparkle = (value_noise(h, w, 64, 64, rng) > 0.93) * 0.6
    edge = np.exp(-d / 0.018)
    colour = inner + edge[..., None] * np.array([0.6, 0.55, 0.45]) + sparkle[..., None]
    height = np.clip(d * 6, 0, 1) + (streak - 0.5) * 0.2
    return to_image(colour), normal_map(height, 3.0)


def gold(seed=61):
    rng = _rng(seed)
    h = w = SIZE
    brushed = fbm(h, w, 4, 4, rng, stretch=(1, 16))
    colour = lerp((0.62, 0.42, 0.10), (1.0, 0.82, 0.35), brushed)
    return to_image(colour), normal_map(brushed, 2.0)


def lava(seed=67):
    """Cooling crust over glowing cracks, for the unlit pit floors under the
    death zones: it tells the player where falling ends."""
    rng = _rng(seed)
    h = w = SIZE
    y, x = grid_coords(h, w)
    points = rng.rand(28, 2) * [h, w]
    best = np.full((h, w), 1e9)
    second = np.full((h, w), 1e9)
    for py, px in points:
        for oy in (-h, 0, h):
            for ox in (-w, 0, w):
                dd = np.hypot(y - py - oy, x - px - ox)
                second = np.minimum(second, np.maximum(best, dd))
                best = np.minimum(best, dd)
    crack = second - best
    warp = fbm(h, w, 8, 4, rng)
    heat = np.exp(-crack / (1.5 + warp * 2.5))
    crust = lerp((0.10, 0.03, 0.02), (0.28, 0.08, 0.04), warp)
    colour = crust + heat[..., None] * np.array([1.0, 0.55, 0.10]) + (heat ** 3)[..., None] * np.array([0.0, 0.35, 0.25])
    return to_image(colour), None


def rock(seed=71):
    """Rough weathered rock for boulders: layered noise and a few cracks."""
    rng = _rng(seed)
    h = w = SIZE
    body = fbm(h, w, 4, 6, rng, gain=0.55)
    strata = np.sin((np.arange(h)[:, None] / h * 2 * np.pi * 3) + body * 6.0) * 0.5 + 0.5
    crack_noise = fbm(h, w, 8, 3, rng)
    crack = 1 - smoothstep(0.0, 0.025, np.abs(crack_noise - 0.5))
    base = 0.38 + (body - 0.5) * 0.5 + strata * 0.08
    colour = np.stack([base * 1.05, base, base * 0.92], -1) * (1 - 0.6 * crack[..., None])
    height = body * 0.8 + strata * 0.1 - crack * 0.3
    return to_image(colour), normal_map(height, 8.0)
