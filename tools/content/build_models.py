"""Writes every model of the kit into data/models/NAME/."""
import os

from . import meshes as M
from . import png
from .models import MATERIALS, MODELS, texture_files


def generate(data_dir, log):
    textures = {}

    def texture(material):
        if material not in textures:
            textures[material] = MATERIALS[material][0]()
        return textures[material]

    for name, (build, *_rest) in MODELS.items():
        folder = os.path.join(data_dir, "models", name)
        os.makedirs(folder, exist_ok=True)
        mb = M.MeshBuilder()
        build(mb)
        entries = []
        for material in mb.groups:
            diffuse_file, normal_file = texture_files(material)
            diffuse, normal = texture(material)
            png.write_png(os.path.join(folder, diffuse_file), diffuse)
            if normal_file:
                png.write_png(os.path.join(folder, normal_file), normal)
            entries.append((material, diffuse_file, normal_file, MATERIALS[material][1]))
        M.write_mtl(os.path.join(folder, name + ".mtl"), entries)
        M.write_obj(os.path.join(folder, name + ".obj"), name, mb, name + ".mtl")
        lo, hi = mb.bounds()
        log("model %-12s %5d triangles, size %s" % (name, mb.triangle_count(), " x ".join("%.2f" % v for v in hi - lo)))
