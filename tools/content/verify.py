"""Checks the generated game folder the way the game will use it. Standard
library only, so it can run anywhere a Python 3 is found."""
import os
import wave
import xml.etree.ElementTree as ET

from . import png

CUE_FILES = [
    "sound/sfx_movement_ladder5b.wav",
    "sound/sfx_deathscream_android7.wav",
    "sound/teleport.wav",
    "sound/sfx_sounds_interaction11.wav",
    "sound/sfx_exp_various2.wav",
    "sound/sfx_sounds_falling3.wav",
    "sound/checkpoint.wav",
]
MUSIC_FILE = "sound/build.mp3"
RIG_MODELS = ["ball", "platform"]
LEVEL_FILES = ["level01.xml", "level02.xml", "level03.xml", "testlevel.xml"]
SHADERS = {"LambertPhong", "LambertPhongNormal", "LambertPhongNormalGlobalTex", "LambertPhongGlobalTex",
           "LambertPhongGlobalTexUnlit"}
KINDS = {"PlayerStartPoint", "PointLight", "DeathZone", "Tessarite", "RotatingObject", "Checkpoint"}
XSI_TYPE = "{http://www.w3.org/2001/XMLSchema-instance}type"


class Report:
    def __init__(self):
        self.problems = []
        self.lines = []

    def fail(self, text):
        self.problems.append(text)

    def note(self, text):
        self.lines.append(text)


def _power_of_two(n):
    return n > 0 and n & (n - 1) == 0


def check_model(data, name, report):
    folder = os.path.join(data, "models", name)
    obj = os.path.join(folder, name + ".obj")
    if not os.path.isfile(obj):
        report.fail("%s: missing" % obj)
        return None
    counts = {"v": 0, "vt": 0, "vn": 0, "f": 0}
    materials_used, mtllib = [], None
    for number, line in enumerate(open(obj), 1):
        parts = line.split()
        if not parts or parts[0].startswith("#"):
            continue
        key = parts[0]
        if key in counts:
            counts[key] += 1
        if key == "mtllib":
            mtllib = parts[1]
        elif key == "usemtl":
            materials_used.append(parts[1])
        elif key == "f":
            for corner in parts[1:]:
                idx = corner.split("/")
                if len(idx) != 3 or not all(idx):
                    report.fail("%s:%d: face corner %s lacks v/vt/vn" % (obj, number, corner))
                    break
                v, vt, vn = (int(i) for i in idx)
                if not (1 <= v <= counts["v"] and 1 <= vt <= counts["vt"] and 1 <= vn <= counts["vn"]):
                    report.fail("%s:%d: index out of range in %s" % (obj, number, corner))
                    break
    for key in counts:
        if counts[key] == 0:
            report.fail("%s: no %s lines" % (obj, key))
    textures = []
    if not mtllib or not os.path.isfile(os.path.join(folder, mtllib)):
        report.fail("%s: material library %s missing" % (obj, mtllib))
    else:
        defined, current = {}, None
        for line in open(os.path.join(folder, mtllib)):
            parts = line.split()
            if not parts:
                continue
            if parts[0] == "newmtl":
                current = parts[1]
                defined[current] = {}
            elif parts[0] in ("map_Kd", "map_bump") and current:
                defined[current][parts[0]] = parts[1]
        for m in materials_used:
            if m not in defined:
                report.fail("%s: material %s not in %s" % (obj, m, mtllib))
            elif "map_Kd" not in defined[m]:
                report.fail("%s: material %s has no diffuse map" % (obj, m))
        for m, maps in defined.items():
            for kind, file_name in maps.items():
                if "/" in file_name or "\\" in file_name:
                    report.fail("%s: texture %s leaves the model folder" % (mtllib, file_name))
                path = os.path.join(folder, file_name)
                if not os.path.isfile(path):
                    report.fail("%s: %s %s missing" % (mtllib, kind, file_name))
                    continue
                try:
                    w, h, depth, colour = png.read_png_header(path)
                except ValueError as e:
                    report.fail("%s: %s" % (path, e))
                    continue
                if not (_power_of_two(w) and _power_of_two(h)):
                    report.fail("%s: %dx%d is not a power of two" % (path, w, h))
                if depth != 8 or colour not in (2, 6):
                    report.fail("%s: not 8-bit RGB/RGBA" % path)
                textures.append(file_name)
    return counts, len(materials_used), textures


def check_sounds(data, report):
    for cue in CUE_FILES:
        path = os.path.join(data, cue)
        if not os.path.isfile(path):
            report.fail("%s missing" % cue)
            continue
        with wave.open(path) as w:
            rate, width, frames = w.getframerate(), w.getsampwidth(), w.getnframes()
        seconds = frames / float(rate)
        if rate != 44100 or width != 2:
            report.fail("%s: %d Hz, %d-bit (want 44100 Hz, 16-bit)" % (cue, rate, width * 8))
        if not 0.05 < seconds < 1.5:
            report.fail("%s: %.2f s long (want under 1.5 s)" % (cue, seconds))
        report.note("sound %-36s %.2f s" % (cue, seconds))
    path = os.path.join(data, MUSIC_FILE)
    if not os.path.isfile(path):
        report.fail("%s missing" % MUSIC_FILE)
        return
    try:
        from . import seam
        rate, channels, samples = seam.decode(path, gapless=True)
    except (OSError, RuntimeError) as e:
        report.note("music %s: %d bytes (not decoded: %s)" % (MUSIC_FILE, os.path.getsize(path), e))
        return
    r = seam.seam_report(samples, channels, rate)
    seconds = r["frames"] / float(rate)
    if seconds < 30:
        report.fail("%s: %.2f s long (want at least 30 s)" % (MUSIC_FILE, seconds))
    if r["seam_step"] > r["p99_step"] / 4:
        report.fail("%s: loop seam jumps by %d, more than a quarter of the music's 99th-percentile step %d"
                    % (MUSIC_FILE, r["seam_step"], r["p99_step"]))
    report.note("music %s: %d bytes, %.3f s (%d frames), seam step %d vs 99th-percentile step %d"
                % (MUSIC_FILE, os.path.getsize(path), seconds, r["frames"], r["seam_step"], r["p99_step"]))


def check_config(data, report):
    from .texts import CONFIG_KEYS, BINDING_KEYS
    path = os.path.join(data, "config.ini")
    if not os.path.isfile(path):
        report.fail("config.ini missing")
        return
    lines = open(path).read().split("\n")
    for key, default, _ in CONFIG_KEYS + [(key, default, '') for key, default in BINDING_KEYS]:
        found = [i for i, l in enumerate(lines) if not l.startswith("#") and "=" in l and l.split("=")[0].strip() == key]
        if not found:
            report.fail("config.ini: key %s missing" % key)
            continue
        i = found[-1]
        if lines[i].split("=", 1)[1].strip() != default:
            report.fail("config.ini: %s is not its default %s" % (key, default))
        above = i - 1  # keys of one kind (a pair of speeds, the two volumes) share a comment
        while above >= 0 and not lines[above].startswith("#") and "=" in lines[above]:
            above -= 1
        if above < 0 or not lines[above].startswith("#"):
            report.fail("config.ini: no comment line above %s" % key)


def check_gameinfo(data, report):
    path = os.path.join(data, "gameinfo.txt")
    if not os.path.isfile(path):
        report.fail("gameinfo.txt missing")
        return
    text = open(path).read()
    for word in ["W / A / S / D", "Space", "Right mouse", "Left mouse", "R ", "F1", "F11", "Escape", "M "] + LEVEL_FILES:
        if word not in text:
            report.fail("gameinfo.txt does not mention %s" % word.strip())


def _vec(el, tag, where, report):
    node = el.find(tag)
    if node is None:
        report.fail("%s: <%s> missing" % (where, tag))
        return None
    try:
        return tuple(float(node.find(c).text) for c in "xyz")
    except (AttributeError, TypeError, ValueError):
        report.fail("%s: <%s> is not a vector" % (where, tag))
        return None


def check_level(data, file_name, report):
    path = os.path.join(data, "level", file_name)
    if not os.path.isfile(path):
        report.fail("level/%s missing" % file_name)
        return
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        report.fail("level/%s: %s" % (file_name, e))
        return
    if _vec(root, "offset", "level/" + file_name, report) is None or root.find("elements") is None:
        return
    kinds = {}
    first_light_seen = False
    for index, el in enumerate(root.find("elements")):
        name = el.findtext("name")
        where = "level/%s: object %d (%s)" % (file_name, index, name)
        shader = el.findtext("shader")
        for tag in ("pos", "rot", "scale"):
            _vec(el, tag, where, report)
        try:
            weight = float(el.findtext("weight"))
        except (TypeError, ValueError):
            report.fail("%s: <weight> is not a number" % where)
            weight = 0.0
        if name is None or shader is None:
            report.fail("%s: <name> or <shader> missing" % where)
            continue
        if shader != "None" and shader not in SHADERS:
            report.fail("%s: unknown shader %s" % (where, shader))
        has_model = name != "null" and shader != "None"
        if has_model and not os.path.isfile(os.path.join(data, "models", name, name + ".obj")):
            report.fail("%s: no model models/%s/%s.obj" % (where, name, name))
        box = el.find("boxShape")
        if box is not None:
            size = _vec(box, "size", where + " boxShape", report)
            if size and min(size) <= 0:
                report.fail("%s: box size must be positive" % where)
        hull = el.findtext("generateConvexHull") == "true"
        if hull:
            if not has_model:
                report.fail("%s: generateConvexHull needs a model" % where)
            scale = _vec(el, "scale", where, report)
            if scale and scale != (1.0, 1.0, 1.0):
                report.fail("%s: triangle-mesh collider at scale %s collides at model size" % (where, scale))
        module = el.find("updateModule")
        if module is None:
            continue
        kind = module.get(XSI_TYPE) or module.get("xsi:type")
        if kind not in KINDS:
            report.fail("%s: unknown behaviour kind %s" % (where, kind))
            continue
        kinds[kind] = kinds.get(kind, 0) + 1
        if kind == "PointLight":
            for p in ("quadratic", "linear", "constant", "speed", "radius"):
                try:
                    float(module.findtext(p))
                except (TypeError, ValueError):
                    report.fail("%s: PointLight <%s> missing or not a number" % (where, p))
            for p in ("color", "axis"):
                _vec(module, p, where, report)
            if module.find("rotating") is None:
                report.fail("%s: PointLight <rotating> missing" % where)
            if not first_light_seen:
                first_light_seen = True
                report.note("level/%s: shadow-casting light at %s" % (file_name, el.find("pos") is not None and
                                                                        tuple(float(el.find("pos").findtext(c)) for c in "xyz")))
        elif kind == "RotatingObject":
            for p in ("speed", "radius"):
                try:
                    float(module.findtext(p))
                except (TypeError, ValueError):
                    report.fail("%s: RotatingObject <%s> missing or not a number" % (where, p))
            _vec(module, "axis", where, report)
        elif kind == "DeathZone":
            if box is None:
                report.fail("%s: a death zone needs a boxShape" % where)
            if weight != 0:
                report.fail("%s: a death zone must be static (weight 0)" % where)
        elif kind == "Tessarite":
            if box is None:
                report.fail("%s: the goal needs a boxShape" % where)
            if weight <= 0:
                report.fail("%s: the goal needs a weight above 0 to hop" % where)
    for kind in ("PlayerStartPoint", "PointLight", "Tessarite", "DeathZone"):
        if kind not in kinds:
            report.fail("level/%s: no %s" % (file_name, kind))
    report.note("level level/%-14s %3d objects, %s" % (file_name, len(root.find("elements")),
                                                      ", ".join("%s %d" % kv for kv in sorted(kinds.items()))))


def verify(data):
    report = Report()
    model_names = sorted(n for n in os.listdir(os.path.join(data, "models"))
                         if os.path.isdir(os.path.join(data, "models", n)))
    for name in RIG_MODELS:
        if name not in model_names:
            report.fail("rig model %s missing" % name)
    texture_count = 0
    for name in model_names:
        result = check_model(data, name, report)
        if result:
            counts, meshes, textures = result
            texture_count += len(textures)
            report.note("model %-12s %5d v %5d vt %4d vn %5d triangles, %d mesh(es), %d texture(s)"
                        % (name, counts["v"], counts["vt"], counts["vn"], counts["f"], meshes, len(textures)))
    check_sounds(data, report)
    check_config(data, report)
    check_gameinfo(data, report)
    for f in LEVEL_FILES:
        check_level(data, f, report)
    if all(os.path.isfile(os.path.join(data, "level", f)) for f in LEVEL_FILES[:3]):
        from . import routecheck
        lines, problems = routecheck.report(os.path.join(data, "level"))
        report.lines += ["route " + line for line in lines]
        report.problems += ["route " + p for p in problems]
    size = sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(data) for f in files
               if not d.startswith(os.path.join(data, "shader")))
    report.note("%d models, %d textures; content size %.2f MB (shaders not counted)"
                % (len(model_names), texture_count, size / 1e6))
    return report
