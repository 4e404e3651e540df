"""Synthesised sound cues and the looping music, written as 44.1 kHz 16-bit
WAV files (the music is then encoded to MP3 by lame).

The music is rendered into a ring buffer exactly one loop long: every note
tail that runs past the end wraps round to the start, so the PCM loop has no
seam at all. Because an MP3 decoder that ignores the encoder's gapless
header inserts a few milliseconds of silence, the arrangement also takes a
breath on the last beat and the signal is faded to zero at both ends."""
import math
import wave

import numpy as np

RATE = 44100


def write_wav(path, samples, channels=1):
    """samples: float array in [-1, 1], shape (n,) or (n, channels)."""
    data = np.clip(samples, -1.0, 1.0)
    pcm = (data * 32767.0).round().astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def _t(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def _sweep_phase(f0, f1, t, exponential=True):
    dur = t[-1] if len(t) > 1 else 1.0
    if exponential:
        k = math.log(f1 / f0) / dur
        return 2 * math.pi * f0 * (np.exp(k * t) - 1) / k
    return 2 * math.pi * (f0 * t + (f1 - f0) * t * t / (2 * dur))


def _one_pole_lowpass(x, cutoff):
    """Time-varying one-pole low-pass; cutoff may be an array (Hz)."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    a = 1.0 - np.exp(-2 * math.pi * cutoff / RATE)
    y = np.empty_like(x)
    state = 0.0
    for i in range(len(x)):
        state += a[i] * (x[i] - state)
        y[i] = state
    return y


def _bandpass(x, low, high):
    return _one_pole_lowpass(x, high) - _one_pole_lowpass(x, low)


def _fade(x, fade_in=0.003, fade_out=0.02):
    n_in = int(fade_in * RATE)
    n_out = int(fade_out * RATE)
    y = x.copy()
    if n_in:
        y[:n_in] *= np.linspace(0, 1, n_in)
    if n_out:
        y[-n_out:] *= np.linspace(1, 0, n_out) ** 2
    return y


def _normalise(x, peak=0.8):
    return x * (peak / max(np.abs(x).max(), 1e-9))


def _bell(freq, t, decay, brightness=2.0):
    """Two-operator FM bell."""
    mod = brightness * np.exp(-t / (decay * 0.4)) * np.sin(2 * math.pi * freq * 3.5 * t)
    return np.sin(2 * math.pi * freq * t + mod) * np.exp(-t / decay)


# --- cues -------------------------------------------------------------------

def cue_jump(rng):
    """Take-off: a springy upward chirp over a short puff of air."""
    t = _t(0.32)
    env = np.exp(-t / 0.09) * (1 - np.exp(-t / 0.004))
    tone = np.sin(_sweep_phase(170, 560, t)) + 0.3 * np.sin(2 * _sweep_phase(170, 560, t))
    air = _bandpass(rng.randn(len(t)), 600, 3500) * np.exp(-t / 0.05)
    return _normalise(_fade(tone * env * 0.8 + air * 0.2), 0.7)


def cue_throw(rng):
    """The ball leaves the hand: a falling whoosh with a synthetic zap."""
    t = _t(0.5)
    swell = np.sin(np.pi * np.clip(t / 0.45, 0, 1)) ** 2
    noise = rng.randn(len(t))
    whoosh = _bandpass(noise, 300 + 900 * (1 - t / t[-1]), 1200 + 2800 * (1 - t / t[-1])) * swell
    zap = np.sign(np.sin(_sweep_phase(950, 260, t))) * 0.25 + np.sin(_sweep_phase(950, 260, t))
    zap = _one_pole_lowpass(zap, 3000) * np.exp(-t / 0.12)
    return _normalise(_fade(whoosh * 1.2 + zap * 0.6), 0.75)


def cue_teleport(rng):
    """Rising shimmer: detuned partials sweep up, sparkles on top."""
    t = _t(0.85)
    env = (1 - np.exp(-t / 0.05)) * np.exp(-np.clip(t - 0.45, 0, None) / 0.12)
    out = np.zeros_like(t)
    vibrato = 1.5 * np.sin(2 * math.pi * 9 * t)
    for k, detune in enumerate((1.0, 1.007, 0.993, 1.5, 2.01)):
        out += np.sin(_sweep_phase(260 * detune, 1400 * detune, t) + vibrato) / (1 + k * 0.6)
    sparkle = np.zeros_like(t)
    for start in rng.uniform(0.05, 0.7, 14):
        freq = rng.uniform(2500, 6000)
        s = int(start * RATE)
        tt = t[: len(t) - s]
        sparkle[s:] += np.sin(2 * math.pi * freq * tt) * np.exp(-tt / 0.03) * (1 - np.exp(-tt / 0.002)) * 0.3
    return _normalise(_fade(out * env + sparkle * env), 0.7)


def cue_platform(rng):
    """Platform appears or goes: a glassy two-note blip."""
    t = _t(0.38)
    first = _bell(1318.5, t, 0.08, 1.2)
    second = np.zeros_like(t)
    s = int(0.07 * RATE)
    second[s:] = _bell(1975.5, t[: len(t) - s], 0.12, 1.2)
    sub = np.sin(2 * math.pi * 330 * t) * np.exp(-t / 0.05) * 0.4
    return _normalise(_fade(first * 0.6 + second * 0.7 + sub), 0.65)


def cue_deathzone(rng):
    """Falling into the pit: an explosion with a low thump and crackle."""
    t = _t(1.3)
    noise = rng.randn(len(t))
    body = _one_pole_lowpass(noise, 4000 * np.exp(-t / 0.25) + 150) * np.exp(-t / 0.35)
    thump = np.sin(_sweep_phase(110, 38, t[: int(0.6 * RATE)]))
    thump = np.pad(thump * np.exp(-t[: len(thump)] / 0.18), (0, len(t) - len(thump)))
    crackle = (rng.rand(len(t)) > 0.9985) * rng.randn(len(t)) * np.exp(-t / 0.5) * 3
    crackle = _one_pole_lowpass(crackle, 5000)
    attack = 1 - np.exp(-t / 0.002)
    return _normalise(_fade((body * 1.3 + thump * 0.9 + crackle) * attack, 0.001, 0.15), 0.85)


def cue_goal(rng):
    """The ball hit the goal: a bright rising arpeggio with a shimmering tail."""
    t = _t(1.45)
    out = np.zeros_like(t)
    notes = [523.25, 659.25, 783.99, 1046.5, 1318.5]
    for i, f in enumerate(notes):
        s = int(i * 0.085 * RATE)
        tt = t[: len(t) - s]
        out[s:] += _bell(f, tt, 0.45, 1.5) * (0.8 if i < 4 else 1.0)
    shimmer = sum(np.sin(2 * math.pi * f * t * 2 + 0.3 * np.sin(2 * math.pi * 6 * t)) for f in notes[2:])
    shimmer *= (1 - np.exp(-t / 0.3)) * np.exp(-t / 0.5) * 0.15
    return _normalise(_fade(out + shimmer, 0.002, 0.2), 0.75)


def cue_checkpoint(rng):
    """A checkpoint is taken: three bell notes climbing a fourth apart, over a soft
    rising breath, shorter and lower than the goal's arpeggio."""
    t = _t(0.9)
    out = np.zeros_like(t)
    for i, f in enumerate((587.33, 783.99, 1046.5)):
        s = int(i * 0.11 * RATE)
        out[s:] += _bell(f, t[: len(t) - s], 0.3, 1.0) * (0.7 + 0.15 * i)
    breath = _bandpass(rng.randn(len(t)), 500, 2500) * np.sin(np.pi * np.clip(t / 0.5, 0, 1)) ** 2 * 0.12
    return _normalise(_fade(out + breath, 0.002, 0.15), 0.7)


# cue file (relative to the game folder) -> (synth, event)
CUES = [
    ("sound/sfx_movement_ladder5b.wav", cue_jump, "jump take-off"),
    ("sound/sfx_deathscream_android7.wav", cue_throw, "ball thrown"),
    ("sound/teleport.wav", cue_teleport, "teleport to the ball"),
    ("sound/sfx_sounds_interaction11.wav", cue_platform, "platform placed / put away"),
    ("sound/sfx_exp_various2.wav", cue_deathzone, "death zone"),
    ("sound/sfx_sounds_falling3.wav", cue_goal, "ball hits the goal"),
    ("sound/checkpoint.wav", cue_checkpoint, "checkpoint taken"),
]


# --- music ------------------------------------------------------------------

BPM = 120
BEAT = 60.0 / BPM                 # 0.5 s = 22050 samples exactly
BARS = 16
LOOP_SAMPLES = int(BARS * 4 * BEAT * RATE)   # 32 s
SEAM_FADE_OUT = 0.060             # seconds faded to silence before the loop point
SEAM_FADE_IN = 0.008

# A minor: Am F C G | Am F G E, two bars each.
CHORDS = [
    (57, [57, 60, 64]), (53, [57, 60, 65]), (48, [55, 60, 64]), (55, [55, 59, 62]),
    (57, [57, 60, 64]), (50, [57, 62, 65]), (55, [55, 59, 62]), (52, [56, 59, 64]),
]


def _midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


class Ring:
    """Stereo buffer of one loop; writes past the end wrap to the start."""

    def __init__(self, n):
        self.buf = np.zeros((n, 2))
        self.n = n

    def add(self, start_s, signal, pan=0.0):
        start = int(round(start_s * RATE)) % self.n
        left = math.cos((pan + 1) * math.pi / 4)
        right = math.sin((pan + 1) * math.pi / 4)
        idx = (start + np.arange(len(signal))) % self.n
        np.add.at(self.buf[:, 0], idx, signal * left)
        np.add.at(self.buf[:, 1], idx, signal * right)


def _soft_saw(freq, t, harmonics=10, rolloff=3.0):
    out = np.zeros_like(t)
    for k in range(1, harmonics + 1):
        out += np.sin(2 * math.pi * freq * k * t) / k * math.exp(-k / rolloff)
    return out


def _pad_note(freq, dur, rng):
    t = _t(dur + 1.2)
    attack = 1 - np.exp(-t / 0.35)
    release = np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.4))
    voice = sum(_soft_saw(freq * d, t + rng.rand()) for d in (0.997, 1.0, 1.004)) / 3
    return voice * attack * release


def _pluck(freq, dur=0.6):
    t = _t(dur)
    tone = np.sin(2 * math.pi * freq * t) + 0.35 * np.sin(4 * math.pi * freq * t) + 0.1 * np.sin(6 * math.pi * freq * t)
    return tone * np.exp(-t / 0.18) * (1 - np.exp(-t / 0.002))


def _bass(freq, dur):
    t = _t(dur)
    tone = np.sin(2 * math.pi * freq * t) + 0.25 * np.sin(4 * math.pi * freq * t)
    return tone * np.exp(-t / (dur * 0.7)) * (1 - np.exp(-t / 0.004))


def _kick():
    t = _t(0.35)
    return np.sin(_sweep_phase(130, 42, t)) * np.exp(-t / 0.12) * (1 - np.exp(-t / 0.001))


def _hat(rng, length=0.06):
    t = _t(length)
    n = rng.randn(len(t))
    n = n - _one_pole_lowpass(n, 7000)
    return n * np.exp(-t / (length / 4))


def _snare(rng):
    t = _t(0.22)
    n = _bandpass(rng.randn(len(t)), 900, 6000) * np.exp(-t / 0.06)
    tone = np.sin(2 * math.pi * 190 * t) * np.exp(-t / 0.04)
    return n * 0.8 + tone * 0.5


def render_music(seed=2024):
    rng = np.random.RandomState(seed)
    ring = Ring(LOOP_SAMPLES)
    bar = 4 * BEAT
    last_beat = BARS * 4 - 1
    hat = _hat(rng)
    kick = _kick()
    snare = _snare(rng)
    for c, (root, chord) in enumerate(CHORDS):
        start = c * 2 * bar
        chord_len = 2 * bar
        if c == len(CHORDS) - 1:
            chord_len -= BEAT  # breathe on the last beat, before the loop point
        for i, note in enumerate(chord):
            ring.add(start, _pad_note(_midi(note), chord_len, rng) * 0.05, pan=(i - 1) * 0.6)
        # Bass on beats 1 and 3 and the "and" of 4.
        for b in range(8):
            beat = c * 8 + b
            if beat >= last_beat:
                break
            if b % 4 in (0, 2):
                ring.add(start + b * BEAT, _bass(_midi(root - 12), BEAT * 1.4) * 0.30)
            if b % 4 == 3:
                ring.add(start + (b + 0.5) * BEAT, _bass(_midi(root - 12), BEAT * 0.5) * 0.18)
        # Arpeggio in eighths with a ping-pong echo.
        tones = sorted(chord) + [chord[0] + 12, chord[1] + 12]
        pattern = [0, 2, 4, 3, 1, 2, 4, 3]
        for e in range(16):
            when = start + e * BEAT / 2
            if when >= last_beat * BEAT:
                break
            f = _midi(tones[pattern[e % 8]] + 12)
            note = _pluck(f) * 0.10
            ring.add(when, note, pan=-0.3)
            ring.add(when + 0.75 * BEAT, note * 0.45, pan=0.7)
            ring.add(when + 1.5 * BEAT, note * 0.2, pan=-0.7)
    for beat in range(BARS * 4):
        if beat >= last_beat:
            break
        when = beat * BEAT
        if beat >= 8:  # drums come in after two bars of pad and arpeggio
            if beat % 2 == 0:
                ring.add(when, kick * 0.45)
            else:
                ring.add(when, snare * 0.16, pan=0.1)
        ring.add(when, hat * 0.05, pan=0.4)
        ring.add(when + BEAT / 2, hat * 0.035, pan=0.4)
    music = ring.buf
    music = np.tanh(music * 1.6) / 1.6 * 1.6
    music *= 0.8 / np.abs(music).max()
    n_out = int(SEAM_FADE_OUT * RATE)
    n_in = int(SEAM_FADE_IN * RATE)
    music[-n_out:] *= (0.5 + 0.5 * np.cos(np.linspace(0, math.pi, n_out)))[:, None]
    music[:n_in] *= (0.5 - 0.5 * np.cos(np.linspace(0, math.pi, n_in)))[:, None]
    return music
