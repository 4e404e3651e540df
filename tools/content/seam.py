"""Measures the loop point of the encoded music as the game's audio library
hears it: the MP3 is decoded with libmpg123 (the decoder SDL2_mixer uses
here), once with gapless decoding and once without, and the jump from the
last sample to the first is compared with the sample-to-sample steps inside
the music. Standard library only (ctypes)."""
import array
import ctypes
import ctypes.util

MPG123_GAPLESS = 0x40
MPG123_FLAGS = 11        # enum mpg123_parms: MPG123_FLAGS
MPG123_ADD_FLAGS = 12
MPG123_REMOVE_FLAGS = 13
MPG123_DONE = -12
MPG123_NEW_FORMAT = -11
MPG123_OK = 0


def _library():
    name = ctypes.util.find_library("mpg123") or "libmpg123.so.0"
    lib = ctypes.CDLL(name)
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_param.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_long, ctypes.c_double]
    lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.mpg123_getformat.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_long), ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_size_t)]
    lib.mpg123_close.argtypes = [ctypes.c_void_p]
    lib.mpg123_delete.argtypes = [ctypes.c_void_p]
    lib.mpg123_init()
    return lib


def decode(path, gapless=True):
    """Returns (rate, channels, interleaved int16 samples)."""
    lib = _library()
    err = ctypes.c_int(0)
    handle = lib.mpg123_new(None, ctypes.byref(err))
    if not handle:
        raise RuntimeError("mpg123_new failed")
    lib.mpg123_param(handle, MPG123_ADD_FLAGS if gapless else MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0)
    if lib.mpg123_open(handle, path.encode()) != MPG123_OK:
        raise RuntimeError("cannot open " + path)
    rate, channels, encoding = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
    lib.mpg123_getformat(handle, ctypes.byref(rate), ctypes.byref(channels), ctypes.byref(encoding))
    out = array.array("h")
    buf = ctypes.create_string_buffer(65536)
    done = ctypes.c_size_t()
    while True:
        rc = lib.mpg123_read(handle, buf, len(buf), ctypes.byref(done))
        out.frombytes(buf.raw[: done.value])
        if rc == MPG123_DONE:
            break
        if rc not in (MPG123_OK, MPG123_NEW_FORMAT):
            raise RuntimeError("mpg123_read failed with %d" % rc)
    lib.mpg123_close(handle)
    lib.mpg123_delete(handle)
    return rate.value, channels.value, out


def seam_report(samples, channels, rate):
    """Numbers that tell whether the wrap from the end to the start clicks."""
    frames = len(samples) // channels
    chan = [samples[c::channels] for c in range(channels)]
    steps = []
    for c in chan:
        steps.extend(abs(c[i + 1] - c[i]) for i in range(0, frames - 1, 7))
    steps.sort()
    typical = steps[int(len(steps) * 0.99)]
    seam = max(abs(c[0] - c[-1]) for c in chan)
    edge = int(rate * 0.005)
    tail_peak = max(max(abs(v) for v in c[-edge:]) for c in chan)
    head_peak = max(max(abs(v) for v in c[:edge]) for c in chan)
    return {"frames": frames, "seam_step": seam, "p99_step": typical,
            "tail_peak_5ms": tail_peak, "head_peak_5ms": head_peak}
