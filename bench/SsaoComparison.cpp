/*
 * Puts shipped, reference and candidate occlusion and composition programs in turn into
 * renderTargets, captures an occlusion-only and a final picture with each, then times each
 * program's pass and the floor pass in interleaved rounds by wall clock, process CPU and GL timer
 * query. The shaders and renderMode are global state: pictures come first, the shipped programs
 * are put back after the pictures and after every round, and the scaled composition program is
 * held out for the whole run. Occlusion programs are compared with "exact" at index 1, composition
 * programs with the shipped one.
 */
#include "SsaoComparison.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdlib>

#include "BenchSupport.h"
#include "FloorPasses.h"
#include "GpuTimers.h"
#include "ImageCompare.h"
#include "platform/PngWriter.h"
#include "render/FramePipeline.h"
#include "render/RenderTargets.h"
#include "render/Shader.h"

#ifndef RIFT_BENCH_SHADER_DIR
#define RIFT_BENCH_SHADER_DIR "bench/shader"
#endif

namespace {

// Only these two renderMode values are set here: 0 for the final colour picture, 2 for the
// occlusion picture.
constexpr int kModeSsaoOn = 0, kModeSsaoOnly = 2;

// RGB bytes from readComposedPicture, one vector per render mode.
struct Pictures {
    std::vector<uint8_t> occlusion, final;
};

// The passes draw into the viewport the geometry pass set, the drawn part of the targets
// below render scale 1; after a frame's composition it covers the whole window again.
void useSceneViewport() { glViewport(0, 0, renderTargets.viewportWidth, renderTargets.viewportHeight); }

// The composition quad is depth-tested against the window's depth buffer, which only
// the geometry pass clears; outside a frame it must be cleared here.
void compose() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_DEPTH_BUFFER_BIT);
    useSceneViewport();
    renderCompositionPass();
}

// The SSAO pass runs once, under mode 2, and is not run again before the mode 0 composition, so
// both pictures come from the same occlusion pass; renderMode is saved and restored so the
// caller's mode is unchanged.
Pictures picturesOf(const std::string& prefix, const std::string& name) {
    const int saved = renderMode;
    Pictures p;
    renderMode = kModeSsaoOnly;
    useSceneViewport();
    renderSsaoPass();
    compose();
    const ComposedPicture occlusion = readComposedPicture();
    p.occlusion = occlusion.pixels;
    renderMode = kModeSsaoOn;
    compose();
    const ComposedPicture final = readComposedPicture();
    p.final = final.pixels;
    renderMode = saved;
    if (!prefix.empty()) {
        writePng(prefix + "_" + name + "_ao.png", occlusion.width, occlusion.height, 3, p.occlusion);
        writePng(prefix + "_" + name + "_final.png", final.width, final.height, 3, p.final);
    }
    return p;
}

// One pass of the program between two glFinish calls; the window's depth is cleared
// first for the composition quad (outside the timed span).
struct PassTime {
    double wallMs, cpuMs;
};

// The depth clear and viewport happen before the first glFinish, so they stay out of the timed
// span; begin(0) and end bracket just the pass for the GL query.
PassTime timeOnce(void (*pass)(), GpuTimers& gpu) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_DEPTH_BUFFER_BIT);
    useSceneViewport();
    glFinish();
    const double start = nowSeconds();
    const double cpuStart = processCpuSeconds();
    gpu.begin(0);
    pass();
    gpu.end();
    glFinish();
    gpu.nextFrame();
    // Both spans go from seconds to milliseconds, e.g. 0.0025 s becomes 2.5.
    return {(nowSeconds() - start) * 1e3, (processCpuSeconds() - cpuStart) * 1e3};
}

// The name is cut at the first dot, so "dir/ssaoFast.v2.glsl" gives "ssaoFast" and a path without
// slash or dot comes back whole.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

Shader* buildCandidate(const std::string& fragmentPath) { return new Shader(kQuadVertPath, fragmentPath.c_str()); }

}  // namespace

SsaoComparison compareSsaoPrograms(int repetitions, const std::string& prefix,
                                   const std::vector<std::string>& ssaoCandidates,
                                   const std::vector<std::string>& compositionCandidates) {
    const std::string dir = RIFT_BENCH_SHADER_DIR;
    // Static, so the two reference programs are built on the first call only and reused by later
    // calls.
    static Shader* exact = buildCandidate(dir + "/ssaoExactFrag.glsl");
    static Shader* textbook = buildCandidate(dir + "/ssaoTextbookFrag.glsl");
    Shader* shippedSsao = renderTargets.ssaoShader;
    Shader* shippedComposition = renderTargets.compositionShader;
    // The candidates stand in for the composition at every scale: the scaled scene's own
    // program steps aside while they are timed.
    Shader* shippedScaledComposition = renderTargets.scaledCompositionShader;
    renderTargets.scaledCompositionShader = nullptr;

    // The order fixes the indices: 0 shipped, 1 exact (the occlusion reference below), 2 textbook,
    // then the candidates.
    std::vector<std::pair<std::string, Shader*>> ssaoPrograms = {
        {"shipped", shippedSsao}, {"exact", exact}, {"textbook", textbook}};
    for (const std::string& path : ssaoCandidates) ssaoPrograms.push_back({baseName(path), buildCandidate(path)});
    std::vector<std::pair<std::string, Shader*>> compositionPrograms = {{"composition", shippedComposition}};
    for (const std::string& path : compositionCandidates)
        compositionPrograms.push_back({baseName(path), buildCandidate(path)});

    // Pictures first: this also compiles every program, which the GL does on first use.
    std::vector<Pictures> ssaoPictures, compositionPictures;
    for (const auto& [name, program] : ssaoPrograms) {
        renderTargets.ssaoShader = program;
        ssaoPictures.push_back(picturesOf(prefix, name));
    }
    // The shipped occlusion program goes back before the composition pictures, so those compare
    // composition programs over the same occlusion.
    renderTargets.ssaoShader = shippedSsao;
    for (const auto& [name, program] : compositionPrograms) {
        renderTargets.compositionShader = program;
        compositionPictures.push_back(picturesOf(prefix, name));
    }
    renderTargets.compositionShader = shippedComposition;
    // One untimed floor pass before the rounds, as the pictures give each program its first use.
    drawFloorPass();

    // Indices below ssaoCount are occlusion programs, the rest composition: with 4 occlusion and 2
    // composition programs, total is 6 and i = 5 is compositionPrograms[1].
    const size_t ssaoCount = ssaoPrograms.size(), total = ssaoCount + compositionPrograms.size();
    std::vector<std::vector<double>> wall(total), cpu(total);
    std::vector<double> floorWall, floorCpu;
    std::vector<GpuTimers> gpu;
    // Each program keeps its own GpuTimers for every round, read at the end through
    // millisecondsOf(0).
    for (size_t i = 0; i < total; ++i) gpu.emplace_back(1, repetitions);
    for (int round = 0; round < repetitions; ++round) {
        // A fresh timer set each round; the floor pass reports only wall and CPU medians.
        GpuTimers floorGpu(1, 1);
        const PassTime floor = timeOnce(drawFloorPass, floorGpu);
        floorWall.push_back(floor.wallMs);
        floorCpu.push_back(floor.cpuMs);
        for (size_t i = 0; i < total; ++i) {
            PassTime t;
            if (i < ssaoCount) {
                renderTargets.ssaoShader = ssaoPrograms[i].second;
                t = timeOnce(renderSsaoPass, gpu[i]);
            } else {
                renderTargets.compositionShader = compositionPrograms[i - ssaoCount].second;
                t = timeOnce(renderCompositionPass, gpu[i]);
            }
            wall[i].push_back(t.wallMs);
            cpu[i].push_back(t.cpuMs);
        }
        // The shipped programs go back after each round, so the next round's floor pass and
        // whatever runs after this call draw with them.
        renderTargets.ssaoShader = shippedSsao;
        renderTargets.compositionShader = shippedComposition;
    }

    SsaoComparison result;
    result.floorPassMs = median(floorWall);
    result.floorPassCpuMs = median(floorCpu);
    for (size_t i = 0; i < total; ++i) {
        const bool ssao = i < ssaoCount;
        ProgramTrial trial;
        trial.name = ssao ? ssaoPrograms[i].first : compositionPrograms[i - ssaoCount].first;
        trial.wallMs = median(wall[i]);
        trial.cpuMs = median(cpu[i]);
        trial.gpuMs = median(gpu[i].millisecondsOf(0));
        const Pictures& mine = ssao ? ssaoPictures[i] : compositionPictures[i - ssaoCount];
        // The exact program's own row is compared with itself, as is the shipped composition's.
        const Pictures& reference = ssao ? ssaoPictures[1] : compositionPictures[0];
        trial.occlusionOnly = difference(mine.occlusion, reference.occlusion);
        trial.finalColour = difference(mine.final, reference.final);
        (ssao ? result.ssao : result.composition).push_back(trial);
    }
    renderTargets.scaledCompositionShader = shippedScaledComposition;
    return result;
}
