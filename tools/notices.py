#!/usr/bin/env python3
"""The licence texts an archive of the game carries (the table is packaging/notices.txt).

    notices.py copy linux|windows FOLDER [--windows-deps PREFIX;PREFIX...]
        writes LICENSE and notices/<name>.txt of every row for that system into FOLDER
    notices.py check tar|deb|zip ARCHIVE BUILD_FOLDER [--windows-deps PREFIX;PREFIX...]
        checks that the archive carries exactly the texts of what it holds: the third-party
        headers compiled into its programs (from the compiler's dependency files in
        BUILD_FOLDER), the cross-built libraries linked into them, and every data folder with
        a LICENSE of its own. Prints each problem and exits 1 if there is one.
"""
import io
import subprocess
import sys
import tarfile
import zipfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent
TABLE = SOURCE / "packaging" / "notices.txt"
# The compiler's and the C library's own headers: the system's, not shipped by us (Linux), or
# covered by the rows of the MinGW-w64 runtime (Windows, where they are linked in statically).
LINUX_SYSTEM = {"libc6-dev", "libstdc++-12-dev", "libgcc-12-dev", "linux-libc-dev"}
# The parts of the programs whose dependency files tell what was compiled in.
PROGRAM_TARGETS = ("game/CMakeFiles/riftlib.dir", "game/CMakeFiles/riftgame.dir", "launcher/CMakeFiles/riftstart.dir")


class Row:
    def __init__(self, fields):
        self.name, self.systems, self.source, covers, self.copyright = fields
        self.covers = set() if covers == "-" else set(covers.split(","))

    def for_system(self, system):
        return self.systems in ("both", system)


def rows():
    table = []
    for line in TABLE.read_text().splitlines():
        if line.strip() and not line.startswith("#"):
            fields = line.split()
            if len(fields) != 5:
                sys.exit(f"{TABLE}: a row needs 5 columns: {line}")
            table.append(Row(fields))
    return table


def package_of_folder(name, packages):
    """The windows-deps package whose folder this is (the version may hold dashes itself)."""
    for package in sorted(packages, key=len, reverse=True):
        if name.startswith(package + "-"):
            return package
    return None


def notice_text(row, prefixes):
    kind, _, what = row.source.partition(":")
    if kind == "debian":
        path = Path("/usr/share/doc") / what / "copyright"
    elif kind == "windows-deps":
        package_folders = {package_of_folder(p.name, WINDOWS_DEPS): p for p in map(Path, prefixes)}
        if what not in package_folders:
            raise SystemExit(f"notices: no cross-built folder of {what} among the library folders")
        path = package_folders[what] / "copyright"
    else:
        path = SOURCE / row.source
    if not path.is_file():
        raise SystemExit(f"notices: the text of {row.name} is missing: {path}")
    return path.read_bytes()


def read_windows_deps():
    """The packages tools/windows/deps.sh cross-builds (its table of versions)."""
    packages, inside = [], False
    for line in (SOURCE / "tools" / "windows" / "deps.sh").read_text().splitlines():
        if line.startswith("declare -A versions=("):
            inside = True
        elif inside and line.strip() == ")":
            break
        elif inside and line.strip().startswith("["):
            packages.append(line.strip()[1:line.strip().index("]")])
    return packages


WINDOWS_DEPS = read_windows_deps()


def split_prefixes(text):
    return [p for p in (text or "").split(";") if p]


def copy(system, folder, prefixes):
    folder = Path(folder)
    (folder / "notices").mkdir(parents=True, exist_ok=True)
    (folder / "LICENSE").write_bytes((SOURCE / "LICENSE").read_bytes())
    for row in rows():
        if row.for_system(system):
            (folder / "notices" / f"{row.name}.txt").write_bytes(notice_text(row, prefixes))


# --- check -----------------------------------------------------------------------------------

def compiled_headers(build):
    """Every header outside this source tree that the programs' sources included."""
    headers = set()
    for target in PROGRAM_TARGETS:
        # The Windows build's objects end in .obj.
        for depfile in (Path(build) / target).rglob("*.d"):
            if not depfile.name.endswith((".o.d", ".obj.d")):
                continue
            for word in depfile.read_text().replace("\\\n", " ").split():
                if word.startswith("/") and not word.endswith(":"):
                    path = Path(word).resolve()
                    if SOURCE not in path.parents and Path(build).resolve() not in path.parents:
                        headers.add(str(path))
    if not headers:
        raise SystemExit(f"notices: no dependency files of the programs under {build}; build first")
    return headers


def debian_packages_of(paths):
    """The installed Debian packages the files belong to (dpkg -S), and the files of none."""
    paths = sorted(paths)
    found, packages = set(), set()
    for start in range(0, len(paths), 200):
        out = subprocess.run(["dpkg-query", "-S", *paths[start:start + 200]], capture_output=True, text=True).stdout
        for line in out.splitlines():
            names, _, path = line.partition(": ")
            packages.update(n.split(":")[0].strip() for n in names.split(","))
            found.add(path.strip())
    return packages, set(paths) - found


def links_a_shared_library(package):
    listing = subprocess.run(["dpkg-query", "-L", package], capture_output=True, text=True).stdout
    return any(line.endswith(".so") for line in listing.splitlines())


def needed(system, build, prefixes, problems):
    """What the archive of that system holds that needs a text: the covers keys."""
    keys = {f"data:{p.parent.relative_to(SOURCE / 'data').as_posix()}"
            for p in (SOURCE / "data").rglob("LICENSE*")}
    headers = compiled_headers(build)
    deps = {}
    for prefix in map(Path, prefixes):
        package = package_of_folder(prefix.name, WINDOWS_DEPS)
        if package:
            deps[str(prefix.resolve())] = package
    from_deps = set()
    for header in headers:
        for prefix, package in deps.items():
            if header.startswith(prefix + "/"):
                keys.add(f"windows-deps:{package}")
                from_deps.add(header)
    # The header-only libraries are copies of the host's /usr/include (tools/windows/deps.sh,
    # a folder named "headers-..."): each belongs to the package that holds its original.
    copied = {}
    for prefix in map(Path, prefixes):
        if prefix.name.startswith("headers-"):
            include = str((prefix / "include").resolve()) + "/"
            for header in headers - from_deps:
                if header.startswith(include):
                    copied[header] = "/usr/include/" + header[len(include):]
    packages, unowned = debian_packages_of((headers - from_deps - set(copied)) | set(copied.values()))
    for header in sorted(unowned):
        problems.append(f"{system}: {header} is compiled in, but no Debian package or cross-built library holds it")
    if system == "windows":
        # Everything is linked statically: every library the build knows is in the programs.
        keys.update(f"windows-deps:{package}" for package in deps.values())
        keys.update(f"debian:{package}" for package in packages)
    else:
        # Linked shared libraries are Debian's own packages; what has no shared library is compiled in.
        keys.update(f"debian:{package}" for package in packages - LINUX_SYSTEM if not links_a_shared_library(package))
    return keys


def archive_files(kind, path):
    """The archive's files by name, relative to the game folder (the .deb: its installed paths)."""
    if kind == "zip":
        with zipfile.ZipFile(path) as z:
            return {n.removeprefix("riftgame/"): z.read(n) for n in z.namelist() if not n.endswith("/")}
    if kind == "tar":
        with tarfile.open(path) as t:
            return {m.name.removeprefix("riftgame/"): t.extractfile(m).read() for m in t.getmembers() if m.isfile()}
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", path], check=True, capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as t:
        return {m.name.removeprefix("./"): t.extractfile(m).read() for m in t.getmembers() if m.isfile()}


def check(kind, archive, build, prefixes):
    problems = []
    system = "windows" if kind == "zip" else "linux"
    table = [row for row in rows() if row.for_system(system)]
    covered = set().union(*(row.covers for row in table))
    for key in sorted(needed(system, build, prefixes, problems) - covered):
        problems.append(f"{kind}: the archive holds {key}, but packaging/notices.txt has no {system} row for it")
    files = archive_files(kind, archive)
    if kind == "deb":
        copyright = files.get("usr/share/doc/riftgame/copyright", b"").decode()
        if copyright != (SOURCE / "debian" / "copyright").read_text():
            problems.append("deb: usr/share/doc/riftgame/copyright is not debian/copyright")
        stanzas = copyright.split("\n\n")
        for row in table:
            said = row.copyright.replace("_", " ")
            if said not in copyright.replace("\n ", " "):
                problems.append(f"deb: the copyright file does not say \"{said}\" for {row.name}")
        own = next((s for s in stanzas if s.startswith("Files: *\n")), "")
        if "License: Expat" not in own or "The riftgame developers" not in own:
            problems.append("deb: the copyright file does not give our own files to The riftgame developers under Expat (MIT)")
    else:
        if files.get("LICENSE") != (SOURCE / "LICENSE").read_bytes():
            problems.append(f"{kind}: LICENSE is missing or not the source tree's")
        expected = {f"notices/{row.name}.txt": row for row in table}
        for name, row in sorted(expected.items()):
            if name not in files:
                problems.append(f"{kind}: {name} is missing")
            elif files[name] != notice_text(row, prefixes):
                problems.append(f"{kind}: {name} is not the text of {row.source}")
        for name in sorted(n for n in files if n.startswith("notices/") and n not in expected):
            problems.append(f"{kind}: {name} belongs to no row of packaging/notices.txt")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def main(argv):
    prefixes = []
    if "--windows-deps" in argv:
        at = argv.index("--windows-deps")
        prefixes = split_prefixes(argv[at + 1])
        argv = argv[:at] + argv[at + 2:]
    if len(argv) == 3 and argv[0] == "copy" and argv[1] in ("linux", "windows"):
        copy(argv[1], argv[2], prefixes)
        return 0
    if len(argv) == 4 and argv[0] == "check" and argv[1] in ("tar", "deb", "zip"):
        return check(argv[1], argv[2], argv[3], prefixes)
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
