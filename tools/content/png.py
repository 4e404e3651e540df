"""Minimal PNG writer (8-bit RGB/RGBA, per-row adaptive filtering) and a
header reader used by the verifier. Written by hand because the generator
must run on a bare Debian Python with numpy only."""
import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _filtered_rows(pixels):
    """Pick, per row, the PNG filter with the smallest sum of absolute
    residuals; noisy textures shrink by a third compared to filter 0."""
    import numpy as np
    h, w, c = pixels.shape
    x = pixels.reshape(h, w * c).astype(np.int16)
    a = np.zeros_like(x)
    a[:, c:] = x[:, :-c]
    b = np.zeros_like(x)
    b[1:] = x[:-1]
    cc = np.zeros_like(x)
    cc[1:, c:] = x[:-1, :-c]
    p = a + b - cc
    pa, pb, pc = np.abs(p - a), np.abs(p - b), np.abs(p - cc)
    paeth = np.where((pa <= pb) & (pa <= pc), a, np.where(pb <= pc, b, cc))
    candidates = [x, x - a, x - b, x - (a + b) // 2, x - paeth]
    stacked = np.stack([(f % 256).astype(np.uint8) for f in candidates])
    signed = stacked.astype(np.int8).astype(np.int16)
    cost = np.abs(signed).sum(axis=2)
    best = cost.argmin(axis=0)
    out = bytearray()
    for row in range(h):
        out.append(int(best[row]))
        out += stacked[best[row], row].tobytes()
    return bytes(out)


def write_png(path, pixels):
    """pixels: uint8 array (height, width, 3 or 4); row 0 is the top of the image."""
    h, w, c = pixels.shape
    if c not in (3, 4):
        raise ValueError("PNG writer takes RGB or RGBA pixels")
    colour_type = 2 if c == 3 else 6
    header = struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)
    data = zlib.compress(_filtered_rows(pixels), 9)
    with open(path, "wb") as f:
        f.write(PNG_SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", data) + _chunk(b"IEND", b""))


def read_png_header(path):
    """(width, height, bit depth, colour type) from the IHDR chunk; stdlib only."""
    with open(path, "rb") as f:
        head = f.read(33)
    if len(head) < 33 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    w, h, depth, colour = struct.unpack(">IIBB", head[16:26])
    return w, h, depth, colour
