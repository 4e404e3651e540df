#!/usr/bin/python3
"""Generates the game's content into data/: models and textures, sound cues
and music, config.ini, gameinfo.txt and the level files; then checks what it
wrote and prints a summary. Everything is computed from fixed seeds, so a
rerun reproduces the committed files.

    /usr/bin/python3 tools/generate_content.py            # generate and verify
    /usr/bin/python3 tools/generate_content.py --verify   # only verify data/

Needs Python 3 with numpy (Debian: python3-numpy) and, for the music, lame.
The verification alone needs the standard library only."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from content import verify  # noqa: E402


def generate(data, skip_music):
    import numpy as np
    from content import audio, build_models, levels, texts

    build_models.generate(data, print)

    os.makedirs(os.path.join(data, "sound"), exist_ok=True)
    for seed, (path, synth, event) in enumerate(audio.CUES):
        audio.write_wav(os.path.join(data, path), synth(np.random.RandomState(1000 + seed)))
        print("cue   %-36s %s" % (path, event))
    if not skip_music:
        music = audio.render_music()
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "build.wav")
            audio.write_wav(wav, music, channels=2)
            # CBR 128 kbit/s; lame writes its gapless header (encoder delay and
            # padding), and the loop is faded at both ends for decoders that
            # ignore it.
            subprocess.run(["lame", "--quiet", "-b", "128", "--cbr", "-q", "2", wav,
                            os.path.join(data, verify.MUSIC_FILE)], check=True)
        print("music %s: %d samples per loop (%.1f s)" % (verify.MUSIC_FILE, audio.LOOP_SAMPLES,
                                                          audio.LOOP_SAMPLES / audio.RATE))

    with open(os.path.join(data, "config.ini"), "w", newline="\n") as f:
        f.write(texts.config_ini())
    with open(os.path.join(data, "gameinfo.txt"), "w", newline="\n") as f:
        f.write(texts.gameinfo_txt())

    os.makedirs(os.path.join(data, "level"), exist_ok=True)
    for make in levels.LEVELS:
        level = make()
        with open(os.path.join(data, "level", level.file_name), "w", newline="\n") as f:
            f.write(level.xml())
        print("level level/%s: %d objects" % (level.file_name, len(level.objects)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--data", default=os.path.join(os.path.dirname(HERE), "data"),
                        help="game data folder to write (default: data/ of this repository)")
    parser.add_argument("--verify", action="store_true", help="only check the existing content")
    parser.add_argument("--skip-music", action="store_true", help="keep the existing sound/build.mp3")
    parser.add_argument("--clean-models", action="store_true", help="remove data/models before writing it")
    args = parser.parse_args()
    if not args.verify:
        if args.clean_models:
            shutil.rmtree(os.path.join(args.data, "models"), ignore_errors=True)
        generate(args.data, args.skip_music)
    report = verify.verify(args.data)
    print("\n".join(report.lines))
    if report.problems:
        print("\n%d problem(s):" % len(report.problems))
        print("\n".join("  " + p for p in report.problems))
        return 1
    print("content check: all clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
