/*
 * Keeps a table of the five standard programs, each with a name, two paths and a list of variant
 * defines. createStandardShaders builds one Shader per table entry into builtShaders, at the same
 * index. Lookups go through indexOf, an exact-name linear scan. findStandardShader returns null
 * until the programs are built. isStandardShaderName reads only the table, so it needs no GL.
 */
#include "render/StandardShaders.h"

#include "render/Shader.h"

// An empty defines string adds no variant names to the preamble.
const StandardShaderSource kStandardShaderSources[kStandardShaderCount] = {
    {"LambertPhong", "shader/LambertPhongVert.glsl", "shader/LambertPhongFrag.glsl", ""},
    {"LambertPhongNormal", "shader/normalMapVert.glsl", "shader/normalMapFrag.glsl", "NORMAL_MAP"},
    {"LambertPhongNormalGlobalTex", "shader/normalMapVertGlobalTex.glsl", "shader/normalMapFrag.glsl",
     "NORMAL_MAP WORLD_TEXTURE_COORDS"},
    {"LambertPhongGlobalTex", "shader/LambertPhongVertGlobalTex.glsl", "shader/LambertPhongFrag.glsl",
     "WORLD_TEXTURE_COORDS"},
    {"LambertPhongGlobalTexUnlit", "shader/LambertPhongVertGlobalTex.glsl", "shader/LambertPhongFragUnlit.glsl",
     "WORLD_TEXTURE_COORDS UNLIT"},
};

namespace {
// Zero-initialised, so a lookup made before createStandardShaders gets nullptr.
Shader* builtShaders[kStandardShaderCount] = {};

// Returns the first matching index, or -1 when no entry matches.
int indexOf(const std::string& name) {
    for (int i = 0; i < kStandardShaderCount; ++i) {
        if (name == kStandardShaderSources[i].name) return i;
    }
    return -1;
}
}  // namespace

void createStandardShaders() {
    for (int i = 0; i < kStandardShaderCount; ++i) {
        const StandardShaderSource& source = kStandardShaderSources[i];
        builtShaders[i] = new Shader(source.vertexPath, source.fragmentPath, source.defines);  // lives until exit
    }
}

Shader* findStandardShader(const std::string& name) {
    const int index = indexOf(name);
    return index < 0 ? nullptr : builtShaders[index];
}

bool isStandardShaderName(const std::string& name) { return indexOf(name) >= 0; }
