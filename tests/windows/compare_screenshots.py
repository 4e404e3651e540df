"""Compares two screenshots of the game (8-bit RGB or RGBA PNG files, any row filter).
Prints how many pixels differ and fails when more than the allowed share does, when
the sizes differ, or when the first picture is one flat colour (a black window
would otherwise match a black window). Standard library only.
Usage: compare_screenshots.py A.png B.png MAX_DIFFERING_PERCENT"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        payload = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", payload[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(path + ": only 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += payload
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    pixels = [bytes(row[x * channels:x * channels + 3]) for row in rows for x in range(width)]
    return width, height, pixels


def main():
    first, second, allowed = sys.argv[1], sys.argv[2], float(sys.argv[3])
    wa, ha, a = read_png(first)
    wb, hb, b = read_png(second)
    if (wa, ha) != (wb, hb):
        print(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
        return 1
    colours = len(set(a))
    differing = sum(1 for pa, pb in zip(a, b) if pa != pb)
    share = 100.0 * differing / len(a)
    print(f"{differing} of {len(a)} pixels differ ({share:.3f} %, allowed {allowed} %); {colours} colours")
    if colours < 16:
        print("the picture is nearly one flat colour: nothing was drawn")
        return 1
    return 0 if share <= allowed else 1


if __name__ == "__main__":
    sys.exit(main())
