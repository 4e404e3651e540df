// The timing of one benchmark frame, in the order of the game's frame: the behaviours,
// the physics step, every pass (wall clock, process CPU, GL timer), heap allocations per
// phase and the floor pass. riftframebench's main and its trials call runFrame.
#pragma once
#include <cstdint>
#include <vector>

#include "CameraPath.h"
#include "GpuTimers.h"

struct GLFWwindow;

// Timed sections of a frame, in the game's order: the four passes (and the debug lines),
// then what the finishing passes draw over them (FinishingBench.h).
// "shadow" draws the whole shadow map; "shadow_moving" what a frame in which only the
// moving casters moved costs (the still casters' map copied, the moving ones drawn).
// "upscale_blit" is the upscale done again by a framebuffer blit, timed pass by pass only.
// "ghost" is the figure of the best run, drawn a few steps ahead of the camera.
enum Pass {
    kShadow, kShadowMoving, kGeometry, kDebug, kSsao, kComposition, kSky, kUpscale, kUpscaleBlit, kMark, kTitle,
    kGoal, kGhost, kPassCount
};
inline constexpr const char* kPassNames[kPassCount] = {"shadow", "shadow_moving", "geometry", "debug", "ssao", "composition",
                                            "sky", "upscale", "upscale_blit", "aim_mark", "title", "goal_overlay", "ghost"};
// Allocation phases.
enum Phase {
    kBehaviours, kPhysics, kShadowAlloc, kGeometryAlloc, kSsaoAlloc, kCompositionAlloc, kFinishingAlloc, kRest,
    kPhaseCount
};
inline constexpr const char* kPhaseNames[kPhaseCount] = {"behaviours", "physics", "shadow", "geometry", "ssao", "composition",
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

// One frame along the camera path at `pose`, with timing around each step.
FrameSample runFrame(GLFWwindow* window, const CameraPose& pose, const FrameMode& mode);

template <typename F>
std::vector<double> collect(const std::vector<FrameSample>& samples, F field) {
    std::vector<double> values;
    for (const FrameSample& s : samples) values.push_back(field(s));
    return values;
}
