#!/usr/bin/env python3
"""Checks the file lists of the packages tools/package.sh builds against the game's data/.

    check_package.py deb FILE.deb       the installed layout: what goes where, owners, modes
    check_package.py tar FILE.tar.gz    the game folder: riftgame/ with the programs and data/

Prints every problem and exits 1 if there is one.
"""
import io
import subprocess
import sys
import tarfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent
DATA = SOURCE / "data"
INSTALLED_DATA = "usr/share/games/riftgame/"
# Everything the .deb may put on a system, and nothing else.
DEB_PLACES = (
    "usr/games/riftgame", "usr/games/riftstart",
    INSTALLED_DATA,
    "usr/share/applications/riftgame.desktop",
    "usr/share/metainfo/example.c_seed_43b3f8e8.riftgame.metainfo.xml",
    "usr/share/icons/hicolor/256x256/apps/riftgame.png",
    "usr/share/doc/riftgame/copyright", "usr/share/doc/riftgame/changelog.gz",
    "usr/share/man/man6/riftgame.6.gz", "usr/share/man/man6/riftstart.6.gz",
    "usr/share/lintian/overrides/riftgame",
)
PROGRAMS = ("usr/games/riftgame", "usr/games/riftstart")


def data_files():
    """The shipped data as the game folder has it, relative to data/."""
    return {p.relative_to(DATA).as_posix() for p in DATA.rglob("*") if p.is_file()}


def check_deb(path, problems):
    listing = subprocess.run(["dpkg-deb", "--fsys-tarfile", path], check=True, capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(listing)) as tar:
        members = {m.name.removeprefix("./").rstrip("/"): m for m in tar.getmembers()}
    members.pop("", None)
    members.pop(".", None)
    for name, m in sorted(members.items()):
        if m.isdir():
            if not any(place.startswith(name + "/") or name.startswith(place.rstrip("/") + "/") or place.rstrip("/") == name
                       for place in DEB_PLACES):
                problems.append(f"deb: unexpected folder /{name}")
        elif not any(name == place or (place.endswith("/") and name.startswith(place)) for place in DEB_PLACES):
            problems.append(f"deb: unexpected file /{name}")
        if m.uid != 0 or m.gid != 0:
            problems.append(f"deb: /{name} is not owned by root")
        if not m.issym() and m.mode & 0o022:
            problems.append(f"deb: /{name} is writable by others (mode {m.mode:o})")
        expected_mode = 0o755 if m.isdir() or name in PROGRAMS else 0o644
        if not m.issym() and m.mode & 0o7777 != expected_mode:
            problems.append(f"deb: /{name} has mode {m.mode:o}, expected {expected_mode:o}")
    for place in DEB_PLACES:
        if not place.endswith("/") and place not in members:
            problems.append(f"deb: /{place} is missing")
    shipped = {name[len(INSTALLED_DATA):] for name, m in members.items()
               if name.startswith(INSTALLED_DATA) and not m.isdir()}
    for missing in sorted(data_files() - shipped):
        problems.append(f"deb: data/{missing} is not installed in /{INSTALLED_DATA}")
    for extra in sorted(shipped - data_files()):
        problems.append(f"deb: /{INSTALLED_DATA}{extra} is not in data/")
    for name, m in members.items():
        if m.issym() and m.linkname.startswith("/"):
            problems.append(f"deb: /{name} links to an absolute path {m.linkname}")


def check_tar(path, problems):
    with tarfile.open(path) as tar:
        members = {m.name.rstrip("/"): m for m in tar.getmembers()}
    for name in members:
        if name != "riftgame" and not name.startswith("riftgame/"):
            problems.append(f"tar: {name} is outside the folder riftgame/")
    for program in ("riftgame/riftstart", "riftgame/bin/riftgame"):
        m = members.get(program)
        if m is None or not m.isfile() or m.mode & 0o111 != 0o111:
            problems.append(f"tar: {program} is missing or not executable")
    shipped = {name[len("riftgame/"):] for name, m in members.items() if m.isfile()}
    # the licence texts: tools/notices.py checks them
    shipped = {name for name in shipped if name != "LICENSE" and not name.startswith("notices/")}
    shipped -= {"riftstart", "bin/riftgame", "copyright.txt"}
    for missing in sorted(data_files() - shipped):
        problems.append(f"tar: data/{missing} is missing from riftgame/")
    for extra in sorted(shipped - data_files()):
        problems.append(f"tar: riftgame/{extra} is not part of the game folder")
    if "riftgame/copyright.txt" not in members:
        problems.append("tar: riftgame/copyright.txt is missing")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("deb", "tar"):
        sys.exit(__doc__)
    problems = []
    (check_deb if sys.argv[1] == "deb" else check_tar)(sys.argv[2], problems)
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"{sys.argv[2]}: file list as expected")


if __name__ == "__main__":
    main()
