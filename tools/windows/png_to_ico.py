#!/usr/bin/env python3
"""Wraps a 256 x 256 PNG into a Windows icon file: png_to_ico.py PICTURE.png OUT.ico

An .ico may hold a PNG as it is (Windows Vista and later): a 6-byte header, one
16-byte directory entry and the PNG's bytes. The picture stays the one file in
data/icons/; the build makes the icon from it."""
import struct
import sys


def png_size(data: bytes) -> tuple[int, int]:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, target = sys.argv[1], sys.argv[2]
    with open(source, "rb") as file:
        png = file.read()
    try:
        width, height = png_size(png)
    except ValueError as error:
        print(f"{source}: {error}", file=sys.stderr)
        return 1
    if width > 256 or height > 256:
        print(f"{source}: {width} x {height} is larger than an icon can be (256 x 256)", file=sys.stderr)
        return 1
    header = struct.pack("<HHH", 0, 1, 1)  # reserved, type 1 = icon, one image
    # Width and height 0 mean 256; no palette; 1 plane, 32 bits per pixel; size; offset.
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(target, "wb") as file:
        file.write(header + entry + png)
    return 0


if __name__ == "__main__":
    sys.exit(main())
