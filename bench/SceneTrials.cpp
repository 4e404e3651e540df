/*
 * Gives each model a candidate folder's version of its standard program, renders one full picture
 * per set and compares it with the shipped set's, then times only the geometry pass for every set
 * in interleaved rounds and reports the medians. Each model's shipped program is recorded first,
 * and useSet maps from those records, so any set can be put on and an empty set puts the shipped
 * programs back at the end.
 */
#include "SceneTrials.h"

#include <GL/glew.h>

#include <map>

#include "BenchSupport.h"
#include "ImageCompare.h"
#include "platform/PngWriter.h"
#include "render/FramePipeline.h"
#include "render/ModelImported.h"
#include "render/RenderTargets.h"
#include "render/Shader.h"
#include "render/StandardShaders.h"
#include "world/GameObject.h"

namespace {

// When there is no slash, find_last_of gives npos and npos + 1 wraps to 0, so "a/b/lit.glsl" gives
// "lit.glsl" and "lit.glsl" comes back whole.
std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The shipped program -> the candidate's program of the same row.
std::map<Shader*, Shader*> buildSet(const std::string& folder) {
    std::map<Shader*, Shader*> set;
    for (const StandardShaderSource& source : kStandardShaderSources) {
        const std::string vertex = folder + "/" + fileName(source.vertexPath);
        const std::string fragment = folder + "/" + fileName(source.fragmentPath);
        // Only the last path component of each shipped source is kept, so a candidate folder must
        // hold every row's files under those names; the key is the shipped program found by the
        // row's name.
        set[findStandardShader(source.name)] = new Shader(vertex.c_str(), fragment.c_str(), source.defines);
    }
    return set;
}

// A model whose shipped program is not a key keeps the shipped program, which is how the empty map
// at index 0 and the final restore work.
void useSet(const std::map<Shader*, Shader*>& set, const std::map<ModelImported*, Shader*>& shipped) {
    for (const auto& [model, program] : shipped) {
        auto found = set.find(program);
        model->shader = found == set.end() ? program : found->second;
    }
}

// Below render scale 1 the composition writes the drawn part of the scene target.
ComposedPicture finalPicture() {
    // The passes run in frame order: geometry, then occlusion, then composition, before the
    // composed picture is read back.
    renderGeometryPass();
    renderSsaoPass();
    renderCompositionPass();
    return readComposedPicture();
}

}  // namespace

std::vector<ProgramTrial> compareScenePrograms(int repetitions, const std::vector<std::string>& candidateFolders,
                                               const std::string& prefix) {
    std::map<ModelImported*, Shader*> shipped;
    for (GameObject* object : objects)
        if (object->model) shipped[object->model] = object->model->shader;

    // Index i above 0 belongs to candidateFolders[i - 1], which is how the trial names are chosen
    // below.
    std::vector<std::map<Shader*, Shader*>> sets(1);  // the shipped set maps nothing
    for (const std::string& folder : candidateFolders) sets.push_back(buildSet(folder));

    std::vector<ProgramTrial> trials(sets.size());
    std::vector<ComposedPicture> pictures;
    for (size_t i = 0; i < sets.size(); ++i) {
        trials[i].name = i == 0 ? "shipped scene programs" : fileName(candidateFolders[i - 1]);
        useSet(sets[i], shipped);
        // The pictures come before any timing, so the first-use compile of every program stays out
        // of the timed rounds.
        pictures.push_back(finalPicture());  // also compiles the programs
        if (!prefix.empty())
            writePng(prefix + "_scene" + std::to_string(i) + ".png", pictures.back().width,
                     pictures.back().height, 3, pictures.back().pixels);
        // Row 0 compares the shipped picture with itself and gives the baseline.
        trials[i].finalColour = difference(pictures[i].pixels, pictures[0].pixels);
    }
    std::vector<std::vector<double>> wall(sets.size()), cpu(sets.size());
    // Every set runs once per round, so a change in machine load falls on all sets alike rather
    // than on one.
    for (int round = 0; round < repetitions; ++round) {
        for (size_t i = 0; i < sets.size(); ++i) {
            useSet(sets[i], shipped);
            // The first glFinish drains the previous set's work before the clock starts; the
            // second makes the wall time include the GPU finishing this pass.
            glFinish();
            const double start = nowSeconds(), cpuStart = processCpuSeconds();
            renderGeometryPass();
            glFinish();
            wall[i].push_back((nowSeconds() - start) * 1e3);
            cpu[i].push_back((processCpuSeconds() - cpuStart) * 1e3);
        }
    }
    useSet({}, shipped);
    for (size_t i = 0; i < sets.size(); ++i) {
        trials[i].wallMs = median(wall[i]);
        trials[i].cpuMs = median(cpu[i]);
    }
    return trials;
}
