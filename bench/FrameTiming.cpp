#include "FrameTiming.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <time.h>

#include "AllocationCounter.h"
#include "BenchRun.h"
#include "BenchSupport.h"
#include "FinishingBench.h"
#include "FloorPasses.h"
#include "app/run/KeyboardCommands.h"
#include "behaviours/UpdateModule.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "core/Frustum.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "render/FramePipeline.h"
#include "world/GameObject.h"
#include "world/Physics.h"
#include "world/Transform.h"

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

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

}  // namespace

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
    pass(kGhost, kFinishingAlloc, benchGhost);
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
