"""Triangle meshes for the model kit and a Wavefront OBJ/MTL writer.

Every triangle carries a position, a texture coordinate and a normal, so the
importer can compute tangents for the normal-map programs. Triangles wind
counter-clockwise seen from outside; the builder checks each one against the
intended normal and turns it round if needed."""
import math

import numpy as np


def _v(p):
    return np.asarray(p, dtype=float)


def _unit(p):
    p = _v(p)
    n = np.linalg.norm(p)
    return p / n if n > 0 else p


class MeshBuilder:
    """Collects triangles per material, in the order materials are first used
    (the importer makes one mesh per material; the first one is the one the
    game turns into a triangle-mesh collider)."""

    def __init__(self):
        self.groups = {}

    def tri(self, material, positions, uvs, normals):
        positions = [_v(p) for p in positions]
        normals = [_unit(n) for n in normals]
        face = np.cross(positions[1] - positions[0], positions[2] - positions[0])
        if np.dot(face, normals[0] + normals[1] + normals[2]) < 0:
            positions = [positions[0], positions[2], positions[1]]
            uvs = [uvs[0], uvs[2], uvs[1]]
            normals = [normals[0], normals[2], normals[1]]
        self.groups.setdefault(material, []).append(list(zip(positions, [tuple(u) for u in uvs], normals)))

    def quad(self, material, positions, uvs, normals):
        """Corners in order around the quad; one normal for all or one each."""
        if len(normals) == 1:
            normals = normals * 4
        self.tri(material, positions[:3], uvs[:3], normals[:3])
        self.tri(material, [positions[0], positions[2], positions[3]], [uvs[0], uvs[2], uvs[3]],
                 [normals[0], normals[2], normals[3]])

    def flat_quad(self, material, positions, uvs):
        p = [_v(x) for x in positions]
        n = _unit(np.cross(p[1] - p[0], p[2] - p[0]))
        self.quad(material, p, uvs, [n])

    def bounds(self):
        pts = np.array([v[0] for tris in self.groups.values() for t in tris for v in t])
        return pts.min(axis=0), pts.max(axis=0)

    def triangle_count(self):
        return sum(len(t) for t in self.groups.values())


# --- texture projection helpers ---------------------------------------------

def planar_uv(p, normal, density):
    """World-style projection on the plane the normal faces most; density is
    texture repeats per unit."""
    a = np.abs(_v(normal))
    x, y, z = p
    if a[1] >= a[0] and a[1] >= a[2]:
        return (x * density, -z * density if normal[1] > 0 else z * density)
    if a[0] >= a[2]:
        return (-z * density if normal[0] > 0 else z * density, y * density)
    return (x * density if normal[2] > 0 else -x * density, y * density)


def planar_quad(mb, material, corners, density):
    p = [_v(c) for c in corners]
    n = _unit(np.cross(p[1] - p[0], p[2] - p[0]))
    mb.quad(material, p, [planar_uv(c, n, density) for c in p], [n])


# --- primitives -------------------------------------------------------------

_BOX_FACES = [
    # normal, u axis (t); v axis is normal x t so that t, b, n is right-handed
    ((1, 0, 0), (0, 0, -1)),
    ((-1, 0, 0), (0, 0, 1)),
    ((0, 1, 0), (1, 0, 0)),
    ((0, -1, 0), (1, 0, 0)),
    ((0, 0, 1), (1, 0, 0)),
    ((0, 0, -1), (-1, 0, 0)),
]


def box(mb, material, center, size, uv="unit", faces=None):
    """Axis-aligned box. uv "unit" maps each face to the whole texture; a
    number maps it with that many repeats per unit in model space; a
    callable(normal) returns the four corner uvs."""
    c = _v(center)
    half = _v(size) * 0.5
    for n, t in _BOX_FACES:
        if faces is not None and n not in faces:
            continue
        n, t = _v(n), _v(t)
        b = np.cross(n, t)
        hn = abs(np.dot(half, n))
        ht = abs(np.dot(half, t))
        hb = abs(np.dot(half, b))
        centre = c + n * hn
        corners = [centre - t * ht - b * hb, centre + t * ht - b * hb, centre + t * ht + b * hb, centre - t * ht + b * hb]
        if uv == "unit":
            uvs = [(0, 0), (1, 0), (1, 1), (0, 1)]
        elif callable(uv):
            uvs = uv(tuple(n))
        else:
            uvs = [(np.dot(p, t) * uv, np.dot(p, b) * uv) for p in corners]
        mb.quad(material, corners, uvs, [n])


def frustum(mb, material, r0, r1, y0, y1, segments, center=(0, 0), u_repeat=1.0, v_scale=1.0,
            cap_bottom=True, cap_top=True, cap_density=None, inside=False, smooth=True):
    """Smooth-sided truncated cone around the vertical axis (a cylinder when
    r0 == r1), radius r0 at y0 and r1 at y1."""
    cx, cz = center
    slope = (r0 - r1) / (y1 - y0)
    length = math.hypot(y1 - y0, r1 - r0)
    sign = -1.0 if inside else 1.0
    for i in range(segments):
        a0 = 2 * math.pi * i / segments
        a1 = 2 * math.pi * (i + 1) / segments
        pts, uvs, ns = [], [], []
        for a, u, y, r in ((a0, i, y0, r0), (a1, i + 1, y0, r0), (a1, i + 1, y1, r1), (a0, i, y1, r1)):
            # z = -sin so that u grows to the right seen from outside (no mirroring).
            pts.append((cx + r * math.cos(a), y, cz - r * math.sin(a)))
            uvs.append((u_repeat * u / segments, (y - y0) / (y1 - y0) * length * v_scale))
            am = a if smooth else (a0 + a1) / 2
            ns.append(sign * _unit((math.cos(am), slope, -math.sin(am))))
        mb.quad(material, pts, uvs, ns)
    density = cap_density if cap_density is not None else 1.0 / (2 * max(r0, r1))
    for y, r, up, wanted in ((y0, r0, -1.0, cap_bottom), (y1, r1, 1.0, cap_top)):
        if not wanted or r <= 0:
            continue
        n = (0.0, up, 0.0)
        centre = (cx, y, cz)
        for i in range(segments):
            a0 = 2 * math.pi * i / segments
            a1 = 2 * math.pi * (i + 1) / segments
            p0 = (cx + r * math.cos(a0), y, cz + r * math.sin(a0))
            p1 = (cx + r * math.cos(a1), y, cz + r * math.sin(a1))
            uv = lambda p: ((p[0] - cx) * density + 0.5, -up * (p[2] - cz) * density + 0.5)
            mb.tri(material, [centre, p0, p1], [uv(centre), uv(p0), uv(p1)], [n, n, n])


def sphere(mb, material, radius, segments, rings, center=(0, 0, 0)):
    """UV sphere; u runs once around, v from the south pole (0) to the north
    pole (1), matching an equirectangular texture."""
    c = _v(center)

    def point(i, j):
        theta = 2 * math.pi * i / segments
        phi = math.pi * j / rings - math.pi / 2
        n = np.array([math.cos(phi) * math.cos(theta), math.sin(phi), -math.cos(phi) * math.sin(theta)])
        return c + n * radius, (i / segments, j / rings), n

    for j in range(rings):
        for i in range(segments):
            a, b, cc, d = point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)
            if j == 0:
                mb.tri(material, [a[0], cc[0], d[0]], [((a[1][0] + b[1][0]) / 2, 0), cc[1], d[1]], [a[2], cc[2], d[2]])
            elif j == rings - 1:
                mb.tri(material, [a[0], b[0], d[0]], [a[1], b[1], ((cc[1][0] + d[1][0]) / 2, 1)], [a[2], b[2], d[2]])
            else:
                mb.quad(material, [a[0], b[0], cc[0], d[0]], [a[1], b[1], cc[1], d[1]], [a[2], b[2], cc[2], d[2]])


def ring(mb, material, r_in, r_out, thickness, segments, tilt_x=0.0, center=(0, 0, 0)):
    """Flat washer of rectangular section, optionally turned about X."""
    c = _v(center)
    ca, sa = math.cos(tilt_x), math.sin(tilt_x)

    def rot(p):
        x, y, z = p
        return c + _v((x, y * ca - z * sa, y * sa + z * ca))

    def rotn(n):
        x, y, z = n
        return _v((x, y * ca - z * sa, y * sa + z * ca))

    h = thickness / 2
    for i in range(segments):
        a0 = 2 * math.pi * i / segments
        a1 = 2 * math.pi * (i + 1) / segments
        u0, u1 = 4 * i / segments, 4 * (i + 1) / segments
        for r, sign in ((r_out, 1.0), (r_in, -1.0)):
            pts = [(r * math.cos(a0), -h, -r * math.sin(a0)), (r * math.cos(a1), -h, -r * math.sin(a1)),
                   (r * math.cos(a1), h, -r * math.sin(a1)), (r * math.cos(a0), h, -r * math.sin(a0))]
            ns = [rotn((sign * math.cos(a), 0, -sign * math.sin(a))) for a in (a0, a1, a1, a0)]
            mb.quad(material, [rot(p) for p in pts], [(u0, 0), (u1, 0), (u1, 0.25), (u0, 0.25)], ns)
        for y, up in ((-h, -1.0), (h, 1.0)):
            pts = [(r_in * math.cos(a0), y, r_in * math.sin(a0)), (r_out * math.cos(a0), y, r_out * math.sin(a0)),
                   (r_out * math.cos(a1), y, r_out * math.sin(a1)), (r_in * math.cos(a1), y, r_in * math.sin(a1))]
            mb.quad(material, [rot(p) for p in pts], [(u0, 0), (u0, 0.25), (u1, 0.25), (u1, 0)], [rotn((0, up, 0))])


def icosphere(subdivisions):
    t = (1 + 5 ** 0.5) / 2
    verts = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t), (0, 1, -t),
             (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    verts = [_unit(v) for v in verts]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
             (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
             (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    for _ in range(subdivisions):
        cache = {}

        def mid(a, b):
            key = (min(a, b), max(a, b))
            if key not in cache:
                verts.append(_unit((verts[a] + verts[b]) / 2))
                cache[key] = len(verts) - 1
            return cache[key]

        new = []
        for a, b, c in faces:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            new += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        faces = new
    return [np.array(v) for v in verts], faces


# --- Wavefront output -------------------------------------------------------

def _fmt(x):
    s = "%.5f" % x
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def write_obj(path, name, mb, mtl_file):
    pos_index, uv_index, n_index = {}, {}, {}
    pos_lines, uv_lines, n_lines, face_lines = [], [], [], []

    def index(table, lines, prefix, values):
        key = tuple(_fmt(v) for v in values)
        if key not in table:
            table[key] = len(table) + 1
            lines.append(prefix + " " + " ".join(key))
        return table[key]

    for material, tris in mb.groups.items():
        face_lines.append("usemtl " + material)
        for t in tris:
            corners = []
            for p, uv, n in t:
                corners.append("%d/%d/%d" % (index(pos_index, pos_lines, "v", p), index(uv_index, uv_lines, "vt", uv),
                                             index(n_index, n_lines, "vn", n)))
            face_lines.append("f " + " ".join(corners))
    lo, hi = mb.bounds()
    with open(path, "w", newline="\n") as f:
        f.write("# %s: generated by tools/generate_content.py; edit the generator, not this file\n" % name)
        f.write("# bounds %s .. %s\n" % (" ".join(_fmt(v) for v in lo), " ".join(_fmt(v) for v in hi)))
        f.write("mtllib %s\no %s\n" % (mtl_file, name))
        f.write("\n".join(pos_lines + uv_lines + n_lines + face_lines) + "\n")


def write_mtl(path, materials):
    """materials: list of (name, diffuse file, normal file or None, specular)."""
    with open(path, "w", newline="\n") as f:
        f.write("# generated by tools/generate_content.py\n")
        for name, diffuse, normal, specular in materials:
            f.write("newmtl %s\nKa 1 1 1\nKd 1 1 1\nKs %s %s %s\nNs 32\nd 1\nillum 2\nmap_Kd %s\n"
                    % (name, specular, specular, specular, diffuse))
            if normal:
                f.write("map_bump %s\n" % normal)
            f.write("\n")
