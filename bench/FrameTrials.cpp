/*
 * Runs and prints the frame benchmark's trials that sit outside its measured frames. runTrialsOnly
 * times each pass of the start view with a finish after every pass and prints the medians. It then
 * hands the program comparisons to compareSsaoPrograms and compareScenePrograms and prints each
 * trial against the floor pass measured in the same rounds. runScaleCurve draws three views at
 * every render-scale step and compares each picture with the first step's picture. It then times
 * free-running frames at each step in interleaved rounds and writes a table row and a CSV row per
 * step; both entry points end GLFW and return 0.
 */
#include "FrameTrials.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <vector>

#include "BenchSupport.h"
#include "FinishingBench.h"
#include "FrameTiming.h"
#include "ImageCompare.h"
#include "SceneTrials.h"
#include "core/RenderScale.h"
#include "platform/PngWriter.h"
#include "render/FramePipeline.h"
#include "render/RenderTargets.h"

namespace {

void printTrial(const ProgramTrial& t, double floorPass, double floorCpu) {
    // Wall and CPU times also appear as multiples of the floor pass: 3.0 ms against a 1.5 ms floor
    // prints 2.00 x. The fractions of pixels over 8 are printed as percentages.
    std::printf("  %-20s %7.2f ms %5.2f x floor | cpu %7.2f ms %5.2f x | timer %7.2f | ao diff mean %.3f max %3d >8 %6.3f%% | "
                "final diff mean %.3f max %3d >8 %6.3f%%\n",
                t.name.c_str(), t.wallMs, t.wallMs / floorPass, t.cpuMs, t.cpuMs / floorCpu, t.gpuMs,
                t.occlusionOnly.meanAbs, t.occlusionOnly.maxAbs,
                100 * t.occlusionOnly.fractionOver8, t.finalColour.meanAbs, t.finalColour.maxAbs,
                100 * t.finalColour.fractionOver8);
}

// The 3D passes, the sky and the upscale of the current world and camera, without
// updating anything: the picture the scale curve compares.
std::vector<uint8_t> drawScene() {
    renderShadowPass();
    renderGeometryPass();
    // The same condition as runFrame: render mode 1 skips the occlusion pass, and the composition
    // then runs without it.
    if (renderMode != 1) renderSsaoPass();
    renderCompositionPass();
    benchSkyPass();
    benchUpscalePass();
    // The read covers the full window size at every scale, because the upscale has already filled
    // the window, so pictures of all scales compare byte for byte.
    return readWindowPixels(renderTargets.width, renderTargets.height);
}

}  // namespace

void printTrials(const SsaoComparison& c, double floorPass, double floorCpu) {
    std::printf("occlusion programs on the start view (differences against the exact reference):\n");
    for (const ProgramTrial& t : c.ssao) printTrial(t, floorPass, floorCpu);
    std::printf("composition programs (differences against the shipped one):\n");
    for (const ProgramTrial& t : c.composition) printTrial(t, floorPass, floorCpu);
}

// Development loop for shader changes: the passes of the start view and the program trials.
int runTrialsOnly(GLFWwindow* window, const CameraPath& path, const FrameBenchOptions& options) {
    std::vector<FrameSample> finished;
    // Every sample finishes after each pass, has no GPU timers and no debug lines, and uses pose
    // 0, so the medians below describe one fixed view.
    for (int i = 0; i < options.frames; ++i) finished.push_back(runFrame(window, path.poseAt(0), {nullptr, true, false}));
    std::printf("start view, wall ms:");
    for (int p = 0; p < kPassCount; ++p) {
        // With debug lines off, the debug entry stays 0, so it is left out of the table.
        if (p == kDebug) continue;
        std::printf(" %s %.2f", kPassNames[p],
                    median(collect(finished, [p](const FrameSample& s) { return s.passWallMs[p]; })));
    }
    std::printf("; floor pass %.2f\nstart view, process cpu ms:", median(collect(finished, [](const FrameSample& s) { return s.floorPassMs; })));
    for (int p = 0; p < kPassCount; ++p) {
        if (p == kDebug) continue;
        std::printf(" %s %.2f", kPassNames[p],
                    median(collect(finished, [p](const FrameSample& s) { return s.passCpuMs[p]; })));
    }
    std::printf("; floor pass %.2f\n", median(collect(finished, [](const FrameSample& s) { return s.floorPassCpuMs; })));
    // One free-running frame of the start view; its sample is discarded.
    runFrame(window, path.poseAt(0), FrameMode{});
    std::string prefix;
    if (!options.shotDir.empty()) {
        // The mkdir result is ignored, so an existing folder is fine. Without shotDir the prefix
        // stays empty.
        mkdir(options.shotDir.c_str(), 0755);
        prefix = options.shotDir + "/trial";
    }
    const SsaoComparison trials =
        compareSsaoPrograms(options.ssaoRepetitions, prefix, options.ssaoCandidates, options.compositionCandidates);
    // The ratios use the floor measured inside the comparison rounds rather than the one from the
    // frames above, so load changes affect both sides alike.
    std::printf("floor pass in the same rounds: %.2f ms wall, %.2f ms cpu\n", trials.floorPassMs, trials.floorPassCpuMs);
    printTrials(trials, trials.floorPassMs, trials.floorPassCpuMs);
    if (!options.sceneCandidates.empty()) {
        std::printf("geometry pass with other lighting programs (final picture against the shipped ones):\n");
        // Scene trials run only when candidates were given, and they reuse the floor from the
        // occlusion rounds.
        for (const ProgramTrial& t : compareScenePrograms(options.ssaoRepetitions, options.sceneCandidates, prefix))
            printTrial(t, trials.floorPassMs, trials.floorPassCpuMs);
    }
    glfwTerminate();
    return 0;
}

// Frame time and picture at every step of render_scale = auto. Pictures: three views
// along the path, each drawn at every scale from the same world state, against scale 1.
// Times: the measured frames along the path at each scale, in alternating rounds so that
// a change of machine load hits every scale alike.
int runScaleCurve(GLFWwindow* window, const CameraPath& path, const FrameBenchOptions& options, const std::string& level) {
    constexpr size_t kScales = RenderScaleController::kStepCount;
    constexpr int kViews = 3;
    const int width = renderTargets.width, height = renderTargets.height;
    std::vector<ImageDifference> differences[kScales];
    for (int v = 0; v < kViews; ++v) {
        // Views spread over the path: with 120 frames, v*(119)/2 picks poses 0, 59 and 119.
        const CameraPose pose = path.poseAt(v * (options.frames - 1) / (kViews - 1));
        // This frame moves the world and camera to the pose. drawScene updates nothing, so every
        // scale below draws this exact state.
        runFrame(window, pose, FrameMode{});
        std::vector<uint8_t> reference;
        for (size_t k = 0; k < kScales; ++k) {
            const float scale = RenderScaleController::kSteps[k];
            setRenderScale(scale);
            const std::vector<uint8_t> picture = drawScene();
            // The first step is the reference, so its own difference is all zero.
            if (k == 0) reference = picture;
            differences[k].push_back(difference(picture, reference));
            // Screenshots are written for the first view only.
            if (!options.shotDir.empty() && v == 0) {
                mkdir(options.shotDir.c_str(), 0755);
                char name[64];
                std::snprintf(name, sizeof name, "_scale%.2f.png", scale);
                std::string prefix = level;
                // The level name becomes a file name: "a b.c" gives "a_b_c_scale0.50.png".
                for (char& c : prefix) if (c == ' ' || c == '.') c = '_';
                writePng(options.shotDir + "/" + prefix + name, width, height, 3, picture);
            }
        }
    }
    constexpr int kRounds = 3;
    std::vector<double> wall[kScales], cpu[kScales];
    FrameMode freeRunning;
    for (int round = 0; round < kRounds; ++round) {
        for (size_t k = 0; k < kScales; ++k) {
            setRenderScale(RenderScaleController::kSteps[k]);
            runFrame(window, path.poseAt(0), freeRunning);  // the first frame at a new scale is not counted
            // Round r measures frames r, r+3, r+6 and so on. With 120 frames, each scale gets 40
            // per round and all 120 over three rounds, each scale's frames interleaved with the
            // others'.
            for (int i = round; i < options.frames; i += kRounds) {
                const FrameSample s = runFrame(window, path.poseAt(i), freeRunning);
                wall[k].push_back(s.frameMs);
                cpu[k].push_back(s.frameCpuMs);
            }
        }
    }
    setRenderScale(1.0f);

    struct stat info {};
    // The header is written only when the file is missing or empty; appending lets several levels
    // share one CSV.
    const bool fresh = stat(options.scaleCsvPath.c_str(), &info) != 0 || info.st_size == 0;
    std::ofstream out(options.scaleCsvPath, std::ios::app);
    if (fresh)
        out << "level,scale,viewport_width,viewport_height,frame_median_ms,frame_p90_ms,frame_cpu_ms,"
               "diff_mean,diff_max,diff_over8\n";
    std::printf("\n== %s: render scale curve (%d frames per scale; pictures: %d views against scale 1)\n",
                level.c_str(), options.frames, kViews);
    std::printf("%6s %11s %10s %10s %10s %10s %9s %8s\n", "scale", "viewport", "wall ms", "p90 ms", "cpu ms",
                "diff mean", "diff max", ">8 %");
    for (size_t k = 0; k < kScales; ++k) {
        const float scale = RenderScaleController::kSteps[k];
        // The viewport actually drawn at this step, printed next to the full window size used for
        // the pictures.
        const ScaledSize size = scaledSize(width, height, scale);
        double meanAbs = 0, over8 = 0;
        int maxAbs = 0;
        for (const ImageDifference& d : differences[k]) {
            // Mean and over-8 fraction are averaged over the views by dividing each by kViews.
            // maxAbs is the worst over all views.
            meanAbs += d.meanAbs / kViews;
            over8 += d.fractionOver8 / kViews;
            maxAbs = std::max(maxAbs, d.maxAbs);
        }
        const double wallMedian = median(wall[k]), wallP90 = percentile(wall[k], 0.9), cpuMedian = median(cpu[k]);
        std::printf("%6.2f %5dx%-5d %10.2f %10.2f %10.2f %10.3f %9d %8.3f\n", scale, size.width, size.height,
                    wallMedian, wallP90, cpuMedian, meanAbs, maxAbs, 100 * over8);
        // The CSV keeps over8 as a fraction, while the printed table shows it multiplied by 100.
        out << level << "," << scale << "," << size.width << "," << size.height << "," << wallMedian << "," << wallP90
            << "," << cpuMedian << "," << meanAbs << "," << maxAbs << "," << over8 << "\n";
    }
    glfwTerminate();
    return 0;
}
