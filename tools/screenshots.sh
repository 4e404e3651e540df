#!/bin/sh
# Retakes the level screenshots of the README (docs/screenshots/*.png): the game's
# test driver at 1280 x 720 under a virtual display, one picture per level.
# Usage: tools/screenshots.sh      Environment: BUILD (build folder, default build)
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
OUT=docs/screenshots
FRAME_TIME=0.0166667

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$BUILD" -j2 --target riftgame gamedata > /dev/null
game=$(cd "$BUILD/rift" && pwd)
mkdir -p "$OUT"
out=$(cd "$OUT" && pwd)

# A game folder of links to the built one, with a window of the README's size.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$game/bin/riftgame" "$work/bin/riftgame"
for entry in level models shader sound fonts gameinfo.txt; do ln -s "$game/$entry" "$work/$entry"; done
printf 'screen_width = 1280\nscreen_height = 720\n' > "$work/config.ini"
# Every shot starts afresh: no render scale a level settled on in an earlier run (the tester's
# own, or another shot's) carries over.
export XDG_STATE_HOME="$work/state"

# The playthrough scripts are written for a 320 x 180 window, whose cursor rests at
# (160, 90); at 1280 x 720 it rests at (640, 360). Keeps the events before frame $2.
script_until() {
    awk -v last="$2" '/^[0-9]/ && $1 < last {
        if ($2 == "cursor") print $1, "cursor", $3 + 480, $4 + 270; else print }' "$1"
}

# Lossless: the game writes unfiltered rows; per-row filters make the file about a quarter smaller.
shrink() {
    /usr/bin/python3 - "$1" <<'EOF' || echo "  (kept as written: needs /usr/bin/python3 with numpy)"
import struct, sys, zlib
sys.path.insert(0, "tools")
import numpy as np
from content.png import write_png

path = sys.argv[1]
data = open(path, "rb").read()
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", data[pos + 8:pos + 18])
    elif kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
assert depth == 8 and colour in (2, 6), "8-bit RGB or RGBA expected"
channels = 3 if colour == 2 else 4
raw = zlib.decompress(idat)
stride = width * channels
rows, previous = [], bytearray(stride)
for y in range(height):
    kind = raw[y * (stride + 1)]
    row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride if kind else 0):
        a = row[i - channels] if i >= channels else 0
        b = previous[i]
        c = previous[i - channels] if i >= channels else 0
        if kind == 1:
            row[i] = (row[i] + a) & 255
        elif kind == 2:
            row[i] = (row[i] + b) & 255
        elif kind == 3:
            row[i] = (row[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(row))
    previous = row
pixels = np.frombuffer(b"".join(rows), dtype=np.uint8).reshape(height, width, channels)[:, :, :3]
write_png(path, np.ascontiguousarray(pixels))
EOF
}

# shot LEVEL NAME FRAME: saves what frame FRAME of $work/shot.txt shows as $OUT/NAME.png.
shot() {
    rm -f "$work/shot.png"
    (cd "$work" && xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ./bin/riftgame "$1" --fixed-dt "$FRAME_TIME" --no-draw \
        --script shot.txt --screenshot "$3:shot.png" --frames "$(($3 + 2))" > log.txt 2>&1) || true
    if [ ! -s "$work/shot.png" ]; then
        cat "$work/log.txt" >&2
        echo "no screenshot of level $1" >&2
        exit 1
    fi
    mv "$work/shot.png" "$out/$2.png"
    shrink "$out/$2.png"
    echo "$OUT/$2.png"
}

# level01: the spawn point, its first hint on screen; the steps and the upper floor ahead.
echo "0 cursor 640 360" > "$work/shot.txt"
shot 1 level01 100

# level02: on the upper floor after the second climb, the first crossing ahead (its hint on screen).
script_until tests/fixtures/playthrough/level02.txt 656 > "$work/shot.txt"
shot 2 level02 655

# level03: the scripted route at the start floor's end as the turning bridge lines up, its hint
# on screen; the circling stones, the walls of the high ledge and the coloured lights beyond.
script_until tests/fixtures/playthrough/level03.txt 237 > "$work/shot.txt"
shot 3 level03 236

# testlevel: the spawn point of the sandbox, looking over the kit.
echo "0 cursor 640 360" > "$work/shot.txt"
shot 4 testlevel 60

# goal: level01's scripted throw has hit the goal; the view flares and fades towards level 2.
script_until tests/fixtures/playthrough/level01.txt 2591 > "$work/shot.txt"
shot 1 goal 2590
