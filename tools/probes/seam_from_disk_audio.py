#!/usr/bin/python3
"""Finds the loop point in what SDL2_mixer played (the raw file of the disk
audio driver, 16-bit stereo at 44.1 kHz) and reports the step there.

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/music.raw mixer_loop data/sound/build.mp3
    /usr/bin/python3 tools/probes/seam_from_disk_audio.py /tmp/music.raw data/sound/build.mp3
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from content import seam  # noqa: E402

raw = np.fromfile(sys.argv[1], dtype="<i2").reshape(-1, 2).astype(int)
_, _, decoded = seam.decode(sys.argv[2], True)
decoded = np.array(decoded).reshape(-1, 2)
n = len(decoded)
first = int(np.argmax(np.abs(raw).max(axis=1) > 0))
probe = decoded[20000:24096, 0]
start = min(range(max(0, first - 3000), first + 3000),
            key=lambda off: np.abs(raw[off + 20000:off + 24096, 0] - probe).sum())
second = raw[start + n:start + n + 88200]
steps = np.abs(np.diff(raw[start + 1000:start + n - 1000], axis=0)).ravel()
print("music starts at output frame %d; loop of %d frames" % (start, n))
print("second pass equals the decoded start: max difference %d" % np.abs(second - decoded[:len(second)]).max())
print("largest step at the wrap %d; 99th-percentile step of the music %d"
      % (np.abs(np.diff(raw[start + n - 5:start + n + 5], axis=0)).max(), np.percentile(steps, 99)))
