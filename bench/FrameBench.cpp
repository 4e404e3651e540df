// riftframebench: plays one level (a shipped one, or a generated one for the
// scaling figures) along a fixed camera path and measures the frame: frame time,
// every pass (wall clock, process CPU and GL timer), the CPU of behaviours, physics
// and draw submission, triangles, culled objects, heap allocations, and in the same
// process the two floors (empty frame, one full-screen pass over three textures).
// Then it times the occlusion and composition programs against references and
// candidates (--trial-*) and compares their pictures. Prints the results and
// appends one CSV row; tools/bench.sh runs it for every configuration.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "AllocationCounter.h"
#include "BenchRun.h"
#include "BenchSupport.h"
#include "CameraPath.h"
#include "FrameBenchOptions.h"
#include "FrameTiming.h"
#include "FrameTrials.h"
#include "FinishingBench.h"
#include "FloorPasses.h"
#include "GeneratedLevel.h"
#include "GpuTimers.h"
#include "ImageCompare.h"
#include "SceneTrials.h"
#include "SsaoComparison.h"
#include "app/levels/PlayerRig.h"
#include "app/run/KeyboardCommands.h"
#include "behaviours/UpdateModule.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "core/Config.h"
#include "core/Frustum.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/RenderScale.h"
#include "platform/PngWriter.h"
#include "render/FramePipeline.h"
#include "render/LightRegistry.h"
#include "render/RenderTargets.h"
#include "world/GameObject.h"
#include "world/LevelSequence.h"
#include "world/Physics.h"
#include "world/Transform.h"

namespace {

using Options = FrameBenchOptions;

const char* const kUsage =
    "usage: riftframebench [--level N | --generate OBJECTS,LIGHTS] [--frames N] [--warmup N]\n"
    "                      [--culling on|off] [--ssao-repetitions N] [--csv FILE] [--shots DIR] [--game-dir DIR]\n"
    "                      [--trial-ssao FRAG]... [--trial-composition FRAG]... [--trial-scene DIR]... [--trials-only]\n"
    "                      [--setup-breakdown] [--scale-curve CSV] [--render-scale S]\n";

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto next = [&]() { ++i; return value; };
        if (arg == "--level" && value) o.level = std::atoi(next());
        else if (arg == "--generate" && value) {
            o.generate = true;
            o.level = 0;
            if (std::sscanf(next(), "%d,%d", &o.generated.objects, &o.generated.lights) != 2) return false;
        } else if (arg == "--frames" && value) o.frames = std::atoi(next());
        else if (arg == "--warmup" && value) o.warmup = std::atoi(next());
        else if (arg == "--culling" && value) o.culling = std::strcmp(next(), "off") != 0;
        else if (arg == "--ssao-repetitions" && value) o.ssaoRepetitions = std::atoi(next());
        else if (arg == "--trial-ssao" && value) o.ssaoCandidates.push_back(absolutePath(next()));
        else if (arg == "--trial-composition" && value) o.compositionCandidates.push_back(absolutePath(next()));
        else if (arg == "--trial-scene" && value) o.sceneCandidates.push_back(absolutePath(next()));
        else if (arg == "--trials-only") o.trialsOnly = true;
        else if (arg == "--setup-breakdown") o.setupBreakdown = true;
        else if (arg == "--csv" && value) o.csvPath = next();
        else if (arg == "--scale-curve" && value) o.scaleCsvPath = next();
        else if (arg == "--render-scale" && value) o.renderScale = static_cast<float>(std::atof(next()));
        else if (arg == "--shots" && value) o.shotDir = next();
        else if (arg == "--game-dir" && value) o.gameDir = next();
        else return false;
    }
    return o.frames > 1 && (o.generate || (o.level >= 1 && o.level <= 4));
}


// The start view's scene brought up to the window by the upscale program and by a blit.
std::optional<ImageDifference> compareUpscaleByBlit() {
    if (!sceneIsScaled()) return std::nullopt;
    benchUpscalePass();
    const std::vector<uint8_t> program = readWindowPixels(renderTargets.width, renderTargets.height);
    benchUpscaleByBlit();
    return difference(program, readWindowPixels(renderTargets.width, renderTargets.height));
}


std::string levelLabel(const Options& o) {
    if (!o.generate) return kLevelFiles[o.level - 1];
    return "generated " + std::to_string(o.generated.objects) + "x" + std::to_string(o.generated.lights) +
           (o.culling ? "" : " nocull");
}

struct Results {
    std::string level;
    int objects = 0, lights = 0;
    bool culling = true;
    double setupMs = 0, firstFrameMs = 0;
    double frameMedian = 0, frameP90 = 0, frameCpu = 0;
    double gpu[kPassCount] = {};
    double wall[kPassCount] = {};
    double cpu[kPassCount] = {};
    double behaviours = 0, physics = 0, submit = 0;
    double triangles = 0, culled = 0, drawable = 0;
    double allocations[kPhaseCount] = {};
    double emptyFrame = 0, floorFrame = 0, floorPassWall = 0, floorPassGpu = 0;
    double floorFrameCpu = 0, floorPassCpu = 0;
    SsaoComparison ssao;
    std::optional<ImageDifference> upscaleBlit;  // against the upscale program; none at scale 1
    float renderScale = 1.0f;
};

void appendCsv(const std::string& path, const Results& r) {
    struct stat info {};
    const bool fresh = stat(path.c_str(), &info) != 0 || info.st_size == 0;
    std::ofstream out(path, std::ios::app);
    if (fresh) {
        out << "level,objects,lights,culling,setup_ms,first_frame_ms,frame_median_ms,frame_p90_ms,frame_cpu_ms";
        for (const char* p : kPassNames) out << ",wall_" << p << "_ms";
        for (const char* p : kPassNames) out << ",cpu_" << p << "_ms";
        for (const char* p : kPassNames) out << ",timer_" << p << "_ms";
        out << ",cpu_behaviours_ms,cpu_physics_ms,cpu_submission_ms,triangles,culled,drawable";
        for (const char* p : kPhaseNames) out << ",allocs_" << p;
        out << ",empty_frame_ms,floor_frame_ms,floor_frame_cpu_ms,floor_pass_ms,floor_pass_cpu_ms,floor_pass_timer_ms";
        out << ",trial_floor_pass_ms,trial_floor_pass_cpu_ms";
        out << ",ssao_shipped_ms,ssao_exact_ms,ssao_textbook_ms,ssao_shipped_cpu_ms,ssao_exact_cpu_ms,ssao_textbook_cpu_ms";
        out << ",composition_ms,composition_cpu_ms";
        out << ",ao_diff_mean,ao_diff_max,ao_diff_over8,final_diff_mean,final_diff_max,final_diff_over8";
        out << ",render_scale,upscale_blit_diff_mean,upscale_blit_diff_max,upscale_blit_diff_over8\n";
    }
    out << r.level << "," << r.objects << "," << r.lights << "," << (r.culling ? 1 : 0) << "," << r.setupMs << ","
        << r.firstFrameMs << "," << r.frameMedian << "," << r.frameP90 << "," << r.frameCpu;
    for (double v : r.wall) out << "," << v;
    for (double v : r.cpu) out << "," << v;
    for (double v : r.gpu) out << "," << v;
    out << "," << r.behaviours << "," << r.physics << "," << r.submit << "," << r.triangles << "," << r.culled << ","
        << r.drawable;
    for (double v : r.allocations) out << "," << v;
    out << "," << r.emptyFrame << "," << r.floorFrame << "," << r.floorFrameCpu << "," << r.floorPassWall << ","
        << r.floorPassCpu << "," << r.floorPassGpu;
    out << "," << r.ssao.floorPassMs << "," << r.ssao.floorPassCpuMs;
    for (int i = 0; i < 3; ++i) out << "," << r.ssao.ssao[i].wallMs;
    for (int i = 0; i < 3; ++i) out << "," << r.ssao.ssao[i].cpuMs;
    out << "," << r.ssao.composition[0].wallMs << "," << r.ssao.composition[0].cpuMs;
    const ImageDifference& a = r.ssao.ssao[0].occlusionOnly;
    const ImageDifference& f = r.ssao.ssao[0].finalColour;
    out << "," << a.meanAbs << "," << a.maxAbs << "," << a.fractionOver8 << "," << f.meanAbs << "," << f.maxAbs << ","
        << f.fractionOver8;
    // Empty where nothing is upscaled (scale 1).
    out << "," << r.renderScale << ",";
    if (r.upscaleBlit) out << r.upscaleBlit->meanAbs << "," << r.upscaleBlit->maxAbs << "," << r.upscaleBlit->fractionOver8;
    else out << ",,";
    out << "\n";
}

void print(const Results& r) {
    std::printf("\n== %s (%d objects, %d lights, culling %s)\n", r.level.c_str(), r.objects, r.lights,
                r.culling ? "on" : "off");
    std::printf("set-up %.1f ms, first frame %.1f ms\n", r.setupMs, r.firstFrameMs);
    std::printf("frame median %.2f ms, p90 %.2f ms, process cpu %.2f ms\n", r.frameMedian, r.frameP90, r.frameCpu);
    std::printf("%-12s %10s %10s %10s\n", "pass", "wall ms", "cpu ms", "timer ms");
    for (int p = 0; p < kPassCount; ++p)
        std::printf("%-12s %10.2f %10.2f %10.2f\n", kPassNames[p], r.wall[p], r.cpu[p], r.gpu[p]);
    std::printf("cpu: behaviours %.3f ms, physics %.3f ms, draw submission %.3f ms\n", r.behaviours, r.physics,
                r.submit);
    std::printf("triangles %.0f, objects culled %.1f of %.0f\n", r.triangles, r.culled, r.drawable);
    std::printf("heap allocations per frame:");
    for (int p = 0; p < kPhaseCount; ++p) std::printf(" %s %.1f", kPhaseNames[p], r.allocations[p]);
    std::printf("\nfloors: empty frame %.2f ms, full-screen 3-texture frame %.2f ms, its pass %.2f ms (GL timer %.2f)\n",
                r.emptyFrame, r.floorFrame, r.floorPassWall, r.floorPassGpu);
    std::printf("floors in process cpu: floor frame %.2f ms, floor pass %.2f ms\n", r.floorFrameCpu, r.floorPassCpu);
    std::printf("ratios: frame / floor frame %.2f (cpu %.2f), ssao pass / floor pass %.2f (cpu %.2f)\n",
                r.frameMedian / r.floorFrame, r.frameCpu / r.floorFrameCpu, r.wall[kSsao] / r.floorPassWall,
                r.cpu[kSsao] / r.floorPassCpu);
    if (r.upscaleBlit)
        std::printf("upscale by blit against the program: mean %.3f, max %d, %.2f%% of pixels off by more than 8\n",
                    r.upscaleBlit->meanAbs, r.upscaleBlit->maxAbs, 100 * r.upscaleBlit->fractionOver8);
    std::printf("program trials on the start view; floor pass in the same rounds %.2f ms\n", r.ssao.floorPassMs);
    printTrials(r.ssao, r.ssao.floorPassMs, r.ssao.floorPassCpuMs);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "%s", kUsage);
        return 64;
    }
    countBulletAllocations();
    // Output paths are given relative to where we were started; the game folder becomes the working directory.
    options.csvPath = absolutePath(options.csvPath);
    options.shotDir = absolutePath(options.shotDir);
    options.scaleCsvPath = absolutePath(options.scaleCsvPath);
    if (!enterGameFolder(options.gameDir)) return 1;
    quietGameLogger();
    Config& config = Config::getInstance();
    config.load("config.ini");
    GLFWwindow* window = openBenchWindow(config.screen_width, config.screen_height, true);
    if (!window) {
        std::fprintf(stderr, "no window with an OpenGL 3.3 core context\n");
        return 70;
    }

    Results r;
    r.level = levelLabel(options);
    r.culling = options.culling;
    const double setupStart = nowSeconds();
    if (options.generate || options.setupBreakdown) {
        const SetupTimes t = setUpLevelFile(options.generate ? writeGeneratedLevel(options.generated)
                                                             : std::string(kLevelFolder) + kLevelFiles[options.level - 1]);
        std::printf("set-up steps, ms: camera %.1f, physics %.1f, render targets and programs %.1f, player rig %.1f, "
                    "level %.1f, behaviours started %.1f\n",
                    t.camera, t.physics, t.renderTargets, t.playerRig, t.level, t.start);
    } else {
        setUpShippedLevel(options.level);
    }
    glFinish();
    r.setupMs = (nowSeconds() - setupStart) * 1e3;
    GameState::getInstance().frustumCulling = options.culling;
    setRenderScale(options.renderScale);
    r.renderScale = options.renderScale;
    r.objects = static_cast<int>(objects.size());
    r.lights = static_cast<int>(LightRegistry::getInstance().lights.size());

    const CameraPath path(spawnPoint(), goalPoint(), options.frames);
    FrameMode freeRunning;
    {
        const double start = nowSeconds();
        runFrame(window, path.poseAt(0), freeRunning);
        glFinish();
        r.firstFrameMs = (nowSeconds() - start) * 1e3;
    }
    std::printf("%s: set-up %.1f ms, first frame %.1f ms\n", r.level.c_str(), r.setupMs, r.firstFrameMs);
    for (int i = 0; i < options.warmup; ++i) runFrame(window, path.poseAt(0), freeRunning);
    if (options.trialsOnly) return runTrialsOnly(window, path, options);
    if (!options.scaleCsvPath.empty()) return runScaleCurve(window, path, options, r.level);

    // Free-running frames: frame times, GL timers, CPU and allocations. The floors run in
    // blocks between them, so that all three see the same machine load.
    std::vector<FrameSample> samples;
    samples.reserve(options.frames);
    GpuTimers gpu(kPassCount, options.frames);
    GpuTimers floorGpu(1, options.frames);
    freeRunning.gpu = &gpu;
    std::vector<double> emptyFrames, floorFrames, floorFrameCpus;
    constexpr int kBlock = 10;
    for (int i = 0; i < options.frames; ++i) {
        samples.push_back(runFrame(window, path.poseAt(i), freeRunning));
        if ((i + 1) % kBlock == 0 || i + 1 == options.frames) {
            for (int k = 0; k < kBlock; ++k) emptyFrames.push_back(emptyFrameMs(window));
            for (int k = 0; k < kBlock; ++k) {
                const double cpuStart = processCpuSeconds();
                floorFrames.push_back(floorFrameMs(window, &floorGpu));
                floorFrameCpus.push_back((processCpuSeconds() - cpuStart) * 1e3);
            }
        }
    }
    glFinish();

    // The same path again with a glFinish after every pass, the floor pass after each
    // frame's passes, and the debug lines drawn.
    std::vector<FrameSample> finished;
    finished.reserve(options.frames);
    GpuTimers debugGpu(kPassCount, options.frames);
    FrameMode perPass{&debugGpu, true, true};
    for (int i = 0; i < options.frames; ++i) finished.push_back(runFrame(window, path.poseAt(i), perPass));

    r.frameMedian = median(collect(samples, [](const FrameSample& s) { return s.frameMs; }));
    r.frameP90 = percentile(collect(samples, [](const FrameSample& s) { return s.frameMs; }), 0.9);
    r.frameCpu = median(collect(samples, [](const FrameSample& s) { return s.frameCpuMs; }));
    for (int p = 0; p < kPassCount; ++p) {
        r.gpu[p] = median(p == kDebug ? debugGpu.millisecondsOf(p) : gpu.millisecondsOf(p));
        r.wall[p] = median(collect(finished, [p](const FrameSample& s) { return s.passWallMs[p]; }));
        r.cpu[p] = median(collect(finished, [p](const FrameSample& s) { return s.passCpuMs[p]; }));
    }
    r.behaviours = median(collect(samples, [](const FrameSample& s) { return s.behavioursMs; }));
    r.physics = median(collect(samples, [](const FrameSample& s) { return s.physicsMs; }));
    r.submit = median(collect(samples, [](const FrameSample& s) { return s.submitMs; }));
    r.triangles = mean(collect(samples, [](const FrameSample& s) { return double(s.triangles); }));
    r.culled = mean(collect(samples, [](const FrameSample& s) { return double(s.culled); }));
    r.drawable = mean(collect(samples, [](const FrameSample& s) { return double(s.drawable); }));
    for (int p = 0; p < kPhaseCount; ++p)
        r.allocations[p] = mean(collect(samples, [p](const FrameSample& s) { return double(s.allocations[p]); }));
    r.emptyFrame = median(emptyFrames);
    r.floorFrame = median(floorFrames);
    r.floorPassWall = median(collect(finished, [](const FrameSample& s) { return s.floorPassMs; }));
    r.floorPassCpu = median(collect(finished, [](const FrameSample& s) { return s.floorPassCpuMs; }));
    r.floorFrameCpu = median(floorFrameCpus);
    r.floorPassGpu = median(floorGpu.millisecondsOf(0));

    // Occlusion programs compared on the G-buffer of the start view.
    runFrame(window, path.poseAt(0), FrameMode{});
    r.upscaleBlit = compareUpscaleByBlit();
    std::string prefix;
    if (!options.shotDir.empty()) {
        mkdir(options.shotDir.c_str(), 0755);
        std::string name = r.level;
        if (options.renderScale != 1.0f) name += " scale " + std::to_string(options.renderScale).substr(0, 4);
        for (char& c : name) if (c == ' ' || c == '.') c = '_';
        prefix = options.shotDir + "/" + name;
    }
    r.ssao = compareSsaoPrograms(options.ssaoRepetitions, prefix, options.ssaoCandidates,
                                 options.compositionCandidates);

    print(r);
    if (!options.csvPath.empty()) appendCsv(options.csvPath, r);
    glfwTerminate();
    return 0;
}
