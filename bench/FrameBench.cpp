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
#include "FinishingBench.h"
#include "FloorPasses.h"
#include "GeneratedLevel.h"
#include "GpuTimers.h"
#include "ImageCompare.h"
#include "SceneTrials.h"
#include "SsaoComparison.h"
#include "app/run/KeyboardCommands.h"
#include "app/levels/PlayerRig.h"
#include "behaviours/UpdateModule.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "core/Config.h"
#include "core/Frustum.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/RenderScale.h"
#include "render/FramePipeline.h"
#include "render/LightRegistry.h"
#include "render/RenderTargets.h"
#include "platform/PngWriter.h"
#include "world/GameObject.h"
#include "world/LevelSequence.h"
#include "world/Physics.h"
#include "world/Transform.h"

namespace {

struct Options {
    int level = 1;                // shipped level 1..4, or 0 with a generated one
    GeneratedLevelSize generated;
    bool generate = false;
    bool culling = true;
    int frames = 120;
    int warmup = 20;
    int ssaoRepetitions = 8;
    bool trialsOnly = false;      // skip the measured frames: only time and compare programs
    bool setupBreakdown = false;  // set a shipped level up step by step (the game's steps), timed
    std::vector<std::string> ssaoCandidates, compositionCandidates, sceneCandidates;
    std::string csvPath;
    std::string scaleCsvPath;     // --scale-curve: only the frame and picture at every render scale
    float renderScale = 1.0f;     // of the 3D passes for the measured frames
    std::string shotDir;
    std::string gameDir = defaultGameFolder();
};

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

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// Timed sections of a frame, in the game's order: the four passes (and the debug lines),
// then what the finishing passes draw over them (FinishingBench.h).
// "shadow" draws the whole shadow map; "shadow_moving" what a frame in which only the
// moving casters moved costs (the still casters' map copied, the moving ones drawn).
// "upscale_blit" is the upscale done again by a framebuffer blit, timed pass by pass only.
enum Pass {
    kShadow, kShadowMoving, kGeometry, kDebug, kSsao, kComposition, kSky, kUpscale, kUpscaleBlit, kMark, kTitle,
    kGoal, kPassCount
};
const char* const kPassNames[kPassCount] = {"shadow", "shadow_moving", "geometry", "debug", "ssao", "composition",
                                            "sky", "upscale", "upscale_blit", "aim_mark", "title", "goal_overlay"};
// Allocation phases.
enum Phase {
    kBehaviours, kPhysics, kShadowAlloc, kGeometryAlloc, kSsaoAlloc, kCompositionAlloc, kFinishingAlloc, kRest,
    kPhaseCount
};
const char* const kPhaseNames[kPhaseCount] = {"behaviours", "physics", "shadow", "geometry", "ssao", "composition",
                                              "finishing", "rest"};

struct FrameSample {
    double frameMs = 0, frameCpuMs = 0;  // wall clock and process CPU of the whole frame
    double behavioursMs = 0, physicsMs = 0, submitMs = 0;  // main-thread CPU time
    double passWallMs[kPassCount] = {};                    // with a glFinish after each pass
    double passCpuMs[kPassCount] = {};                     // the same span in process CPU time
    double floorPassMs = 0, floorPassCpuMs = 0;            // the floor pass, right after the frame's passes
    uint32_t triangles = 0, culled = 0, drawable = 0;
    uint64_t allocations[kPhaseCount] = {};
};

struct FrameMode {
    GpuTimers* gpu = nullptr;
    bool finishEachPass = false;  // wall time per pass instead of a free-running frame
    bool debugLines = false;      // also draw the physics debug lines (F11) after the geometry pass
};

class AllocationMeter {
public:
    explicit AllocationMeter(uint64_t& into) : into(into), start(heapAllocationCount()) {}
    ~AllocationMeter() { into += heapAllocationCount() - start; }

private:
    uint64_t& into;
    uint64_t start;
};

uint32_t globalFrame = 0;
constexpr double kFixedFrameTime = 1.0 / 60.0;  // the same physics steps on every run

void countCulled(FrameSample& s) {
    const GameState& state = GameState::getInstance();
    for (GameObject* object : objects) {
        if (!object->model || !object->transform) continue;
        ++s.drawable;
        if (state.frustumCulling && !isInFrustum(object->transform->boundCenter, object->transform->boundRadius))
            ++s.culled;
    }
}

// One frame in the order of the game's frame loop and level run, with timing around each step.
FrameSample runFrame(GLFWwindow* window, const CameraPose& pose, const FrameMode& mode) {
    FrameSample s;
    GameState& state = GameState::getInstance();
    const double frameStart = nowSeconds();
    const double frameCpuStart = processCpuSeconds();
    {
        AllocationMeter meter(s.allocations[kRest]);
        state.updateFrameStatistics(++globalFrame * kFixedFrameTime);
        glfwPollEvents();
    }
    double cpu = threadCpuSeconds();
    {
        AllocationMeter meter(s.allocations[kBehaviours]);
        for (size_t i = 0; i < objects.size(); ++i) {
            if (UpdateModule* module = objects[i]->module) {
                module->processContactExits();
                module->update();
            }
        }
    }
    s.behavioursMs = (threadCpuSeconds() - cpu) * 1e3;
    cpu = threadCpuSeconds();
    {
        AllocationMeter meter(s.allocations[kPhysics]);
        benchPlayer().applyWalkDirection(state.deltaTime);
        Physics::getInstance().update();
    }
    s.physicsMs = (threadCpuSeconds() - cpu) * 1e3;

    // The path replaces the mouse: the player camera only writes the view when the cursor moves.
    CameraPath::apply(pose);
    countCulled(s);

    auto pass = [&](Pass p, Phase phase, void (*render)()) {
        const double wall = nowSeconds();
        const double processCpu = processCpuSeconds();
        const double started = threadCpuSeconds();
        {
            AllocationMeter meter(s.allocations[phase]);
            if (mode.gpu) mode.gpu->begin(p);
            render();
            if (mode.gpu) mode.gpu->end();
        }
        s.submitMs += (threadCpuSeconds() - started) * 1e3;
        if (mode.finishEachPass) {
            glFinish();
            s.passWallMs[p] = (nowSeconds() - wall) * 1e3;
            s.passCpuMs[p] = (processCpuSeconds() - processCpu) * 1e3;
        }
    };
    if (mode.finishEachPass) {
        glFinish();
        // The pass table shows what a redraw of the whole shadow map costs, then what the
        // moving casters alone cost; free-running frames draw what the light and the
        // casters' moves ask for, as the game does.
        drawWholeShadowMapNextFrame();
    }
    pass(kShadow, kShadowAlloc, renderShadowPass);
    if (mode.finishEachPass) {
        redrawMovingShadowCastersNextFrame();
        pass(kShadowMoving, kShadowAlloc, renderShadowPass);
    }
    pass(kGeometry, kGeometryAlloc, renderGeometryPass);
    s.triangles = state.trianglesDrawn;
    if (mode.debugLines) {
        pass(kDebug, kGeometryAlloc, [] {
            glBindFramebuffer(GL_FRAMEBUFFER, renderTargets.gBuffer);
            Physics::getInstance().dynamicsWorld->debugDrawWorld();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        });
    }
    if (renderMode != 1) pass(kSsao, kSsaoAlloc, renderSsaoPass);
    pass(kComposition, kCompositionAlloc, renderCompositionPass);
    pass(kSky, kFinishingAlloc, benchSkyPass);
    pass(kUpscale, kFinishingAlloc, benchUpscalePass);
    if (mode.finishEachPass) pass(kUpscaleBlit, kFinishingAlloc, benchUpscaleByBlit);
    pass(kMark, kFinishingAlloc, benchAimMark);
    // The title and the goal overlay show for a few seconds of a level: timed pass by pass,
    // but not part of the free-running frames.
    if (mode.finishEachPass) {
        pass(kTitle, kFinishingAlloc, benchTitle);
        pass(kGoal, kFinishingAlloc, benchGoalOverlay);
    }
    if (mode.finishEachPass) {
        const double processCpu = processCpuSeconds();
        s.floorPassMs = floorPassMs();
        s.floorPassCpuMs = (processCpuSeconds() - processCpu) * 1e3;
    }
    {
        AllocationMeter meter(s.allocations[kRest]);
        runKeyboardCommands();
        glfwSwapBuffers(window);
        Input::getInstance().clearEdges();
    }
    if (mode.gpu) mode.gpu->nextFrame();
    s.frameMs = (nowSeconds() - frameStart) * 1e3;
    s.frameCpuMs = (processCpuSeconds() - frameCpuStart) * 1e3;
    return s;
}

// The start view's scene brought up to the window by the upscale program and by a blit.
std::optional<ImageDifference> compareUpscaleByBlit() {
    if (!sceneIsScaled()) return std::nullopt;
    benchUpscalePass();
    const std::vector<uint8_t> program = readWindowPixels(renderTargets.width, renderTargets.height);
    benchUpscaleByBlit();
    return difference(program, readWindowPixels(renderTargets.width, renderTargets.height));
}

template <typename F>
std::vector<double> collect(const std::vector<FrameSample>& samples, F field) {
    std::vector<double> values;
    for (const FrameSample& s : samples) values.push_back(field(s));
    return values;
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

void printTrial(const ProgramTrial& t, double floorPass, double floorCpu) {
    std::printf("  %-20s %7.2f ms %5.2f x floor | cpu %7.2f ms %5.2f x | timer %7.2f | ao diff mean %.3f max %3d >8 %6.3f%% | "
                "final diff mean %.3f max %3d >8 %6.3f%%\n",
                t.name.c_str(), t.wallMs, t.wallMs / floorPass, t.cpuMs, t.cpuMs / floorCpu, t.gpuMs,
                t.occlusionOnly.meanAbs, t.occlusionOnly.maxAbs,
                100 * t.occlusionOnly.fractionOver8, t.finalColour.meanAbs, t.finalColour.maxAbs,
                100 * t.finalColour.fractionOver8);
}

void printTrials(const SsaoComparison& c, double floorPass, double floorCpu) {
    std::printf("occlusion programs on the start view (differences against the exact reference):\n");
    for (const ProgramTrial& t : c.ssao) printTrial(t, floorPass, floorCpu);
    std::printf("composition programs (differences against the shipped one):\n");
    for (const ProgramTrial& t : c.composition) printTrial(t, floorPass, floorCpu);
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

// Development loop for shader changes: the passes of the start view and the program trials.
int runTrialsOnly(GLFWwindow* window, const CameraPath& path, const Options& options) {
    std::vector<FrameSample> finished;
    for (int i = 0; i < options.frames; ++i) finished.push_back(runFrame(window, path.poseAt(0), {nullptr, true, false}));
    std::printf("start view, wall ms:");
    for (int p = 0; p < kPassCount; ++p) {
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
    runFrame(window, path.poseAt(0), FrameMode{});
    std::string prefix;
    if (!options.shotDir.empty()) {
        mkdir(options.shotDir.c_str(), 0755);
        prefix = options.shotDir + "/trial";
    }
    const SsaoComparison trials =
        compareSsaoPrograms(options.ssaoRepetitions, prefix, options.ssaoCandidates, options.compositionCandidates);
    std::printf("floor pass in the same rounds: %.2f ms wall, %.2f ms cpu\n", trials.floorPassMs, trials.floorPassCpuMs);
    printTrials(trials, trials.floorPassMs, trials.floorPassCpuMs);
    if (!options.sceneCandidates.empty()) {
        std::printf("geometry pass with other lighting programs (final picture against the shipped ones):\n");
        for (const ProgramTrial& t : compareScenePrograms(options.ssaoRepetitions, options.sceneCandidates, prefix))
            printTrial(t, trials.floorPassMs, trials.floorPassCpuMs);
    }
    glfwTerminate();
    return 0;
}

// The 3D passes, the sky and the upscale of the current world and camera, without
// updating anything: the picture the scale curve compares.
std::vector<uint8_t> drawScene() {
    renderShadowPass();
    renderGeometryPass();
    if (renderMode != 1) renderSsaoPass();
    renderCompositionPass();
    benchSkyPass();
    benchUpscalePass();
    return readWindowPixels(renderTargets.width, renderTargets.height);
}

// Frame time and picture at every step of render_scale = auto. Pictures: three views
// along the path, each drawn at every scale from the same world state, against scale 1.
// Times: the measured frames along the path at each scale, in alternating rounds so that
// a change of machine load hits every scale alike.
int runScaleCurve(GLFWwindow* window, const CameraPath& path, const Options& options, const std::string& level) {
    constexpr size_t kScales = RenderScaleController::kStepCount;
    constexpr int kViews = 3;
    const int width = renderTargets.width, height = renderTargets.height;
    std::vector<ImageDifference> differences[kScales];
    for (int v = 0; v < kViews; ++v) {
        const CameraPose pose = path.poseAt(v * (options.frames - 1) / (kViews - 1));
        runFrame(window, pose, FrameMode{});
        std::vector<uint8_t> reference;
        for (size_t k = 0; k < kScales; ++k) {
            const float scale = RenderScaleController::kSteps[k];
            setRenderScale(scale);
            const std::vector<uint8_t> picture = drawScene();
            if (k == 0) reference = picture;
            differences[k].push_back(difference(picture, reference));
            if (!options.shotDir.empty() && v == 0) {
                mkdir(options.shotDir.c_str(), 0755);
                char name[64];
                std::snprintf(name, sizeof name, "_scale%.2f.png", scale);
                std::string prefix = level;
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
            for (int i = round; i < options.frames; i += kRounds) {
                const FrameSample s = runFrame(window, path.poseAt(i), freeRunning);
                wall[k].push_back(s.frameMs);
                cpu[k].push_back(s.frameCpuMs);
            }
        }
    }
    setRenderScale(1.0f);

    struct stat info {};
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
        const ScaledSize size = scaledSize(width, height, scale);
        double meanAbs = 0, over8 = 0;
        int maxAbs = 0;
        for (const ImageDifference& d : differences[k]) {
            meanAbs += d.meanAbs / kViews;
            over8 += d.fractionOver8 / kViews;
            maxAbs = std::max(maxAbs, d.maxAbs);
        }
        const double wallMedian = median(wall[k]), wallP90 = percentile(wall[k], 0.9), cpuMedian = median(cpu[k]);
        std::printf("%6.2f %5dx%-5d %10.2f %10.2f %10.2f %10.3f %9d %8.3f\n", scale, size.width, size.height,
                    wallMedian, wallP90, cpuMedian, meanAbs, maxAbs, 100 * over8);
        out << level << "," << scale << "," << size.width << "," << size.height << "," << wallMedian << "," << wallP90
            << "," << cpuMedian << "," << meanAbs << "," << maxAbs << "," << over8 << "\n";
    }
    glfwTerminate();
    return 0;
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
