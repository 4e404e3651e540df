#include "app/LevelRun.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <optional>

#include "app/FinishingPasses.h"
#include "app/FrameClock.h"
#include "app/GameInfoDocument.h"
#include "app/KeyboardCommands.h"
#include "app/LevelLoader.h"
#include "app/LiveSettings.h"
#include "app/PlayerNotices.h"
#include "app/PlayerRig.h"
#include "app/SettledScaleMemory.h"
#include "app/TestDriver.h"
#include "behaviours/Sound.h"
#include "behaviours/UpdateModule.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "world/Transform.h"
#include "core/Config.h"
#include "core/Frustum.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Logging.h"
#include "core/RenderScale.h"
#include "core/ProgramState.h"
#include "render/FrameCostTimer.h"
#include "render/FramePipeline.h"
#include "render/GLDebugDrawer.h"
#include "render/RenderTargets.h"
#include "world/GameObject.h"
#include "world/LevelSequence.h"
#include "world/Physics.h"

namespace {
PlayerRig rig;
bool paused = false;
// Only with render_scale = auto: picks the render scale from what the frames cost.
std::optional<RenderScaleController> autoScale;
FrameCostTimer frameCost;
// The scale this level settled on in earlier runs, and where this run's goes; made once
// the level is known.
std::optional<SettledScaleMemory> scaleMemory;
std::string selectedLevelFile;  // of this run, in the level folder

void followFrameRate() {
    if (!autoScale || paused) return;
    const GameState& state = GameState::getInstance();
    // The first frames' times are the set-up's and the shader compiles', not the picture's.
    if (state.frameCount < 3) return;
    // A test's made-up clock is what the scale answers to (the run then plays alike on any
    // machine); the machine's own work would judge frames that last something else.
    const float work = frameClockIsReal() ? static_cast<float>(frameCost.latestSeconds()) : -1.0f;
    if (autoScale->addFrame(state.deltaTime, work)) {
        setRenderScale(autoScale->scale());
        char line[64];
        std::snprintf(line, sizeof line, "render scale %.2f (auto, aiming at %g fps)", autoScale->scale(),
                      autoScale->targetFps());
        mainLogger().info(line);
    }
    if (scaleMemory) scaleMemory->follow(autoScale->scale(), autoScale->targetFps(), state.deltaTime);
}

// A controller aiming at targetFps: from the scale this level settled on last time, else
// (a new aim in the middle of the level) from the scale in use, else from full scale.
void startAutoScale(float targetFps) {
    const std::optional<float> remembered = scaleMemory ? scaleMemory->recall(targetFps) : std::nullopt;
    if (remembered) {
        autoScale.emplace(targetFps, *remembered);
        char line[160];
        std::snprintf(line, sizeof line, "render scale %.2f (auto, remembered for %s at %dx%d, aiming at %g fps)",
                      autoScale->scale(), selectedLevelFile.c_str(), renderTargets.width, renderTargets.height,
                      autoScale->targetFps());
        mainLogger().info(line);
    } else if (autoScale) {
        const float inUse = autoScale->scale();
        autoScale.emplace(targetFps, inUse);
    } else {
        autoScale.emplace(targetFps);
    }
}

std::string rendererName() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}
}  // namespace

void levelRunSetup() {
    const Config& config = Config::getInstance();
    applyFieldOfView();

    Physics& physics = Physics::getInstance();
    static GLDebugDrawer debugDrawer;  // lives until exit, like the GL program it draws with
    physics.initialize(&debugDrawer);

    createRenderTargets();
    createFinishingPasses(config.screen_width, config.screen_height);

    rig = createPlayerRig(objects);

    selectedLevelFile = selectLevelFile(currentLevel);
    loadLevel(kLevelFolder + selectedLevelFile, objects);
    objects.push_back(rig.plane);
    startPlayerNotices();

    // The level and the window are known: auto starts where this level settled last time.
    scaleMemory.emplace(settledScalesFile(), selectedLevelFile, renderTargets.width, renderTargets.height,
                        rendererName());
    autoScale.reset();
    applyRenderScaleSetting();

    applySoundVolumes();
    if (!soundMuted) startMusic();

    // No cursor is made up here: the cameras take the first position the window system
    // reports as their reference, wherever the pointer rests when the level starts.

    for (GameObject* object : objects)
        if (object->module) object->module->start();

    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
}

void levelRunFrame() {
    if (!paused) {
        // by index: the length is read again after every object
        for (size_t i = 0; i < objects.size(); ++i) {
            if (UpdateModule* module = objects[i]->module) {
                module->processContactExits();
                module->update();
            }
        }
        rig.controller->applyWalkDirection(GameState::getInstance().deltaTime);
        Physics::getInstance().update();
        updatePlayerNotices(*rig.controller, GameState::getInstance().deltaTime);
    }
    advanceFinishingPasses();
    // A test run may leave the picture out; what the frame costs to draw is then not measured either.
    if (TestDriver::getInstance().drawsFrame()) {
        followFrameRate();
        if (autoScale) frameCost.beginFrame();
        renderFrame();
        renderFinishingPasses();
        if (autoScale) frameCost.endFrame();
    }
    runKeyboardCommands();
    reportGameInfoViewerFailure();
    keepMusicPlaying();
}

void applyRenderScaleSetting() {
    const Config& config = Config::getInstance();
    if (config.render_scale_auto) {
        // A running controller keeps the scale it found; only its aim changes.
        if (!autoScale || autoScale->targetFps() != config.target_fps) startAutoScale(config.target_fps);
        setRenderScale(autoScale->scale());
    } else {
        autoScale.reset();
        setRenderScale(config.render_scale);
    }
}

bool levelRunPaused() {
    return paused;
}

void setLevelRunPaused(bool pause) {
    if (pause == paused) return;
    paused = pause;
    if (paused) {
        pauseSound();
        releasePointer();
        mainLogger().info("game paused ({})", levelStateSummary());
    } else {
        capturePointer();
        // The pointer wandered over the menu: the cameras take their reference afresh.
        refreshCameras(objects, true);
        resumeSound();
        mainLogger().info("game resumed ({})", levelStateSummary());
    }
}

void toggleLevelRunPause() {
    setLevelRunPaused(!paused);
}

std::string levelStateSummary() {
    double positions = 0.0;
    std::string goals;
    for (const GameObject* object : objects) {
        if (object->transform) {
            const glm::vec3 p = object->transform->position();
            positions += static_cast<double>(p.x) + 2.0 * p.y + 3.0 * p.z;
        }
        if (const auto* goal = dynamic_cast<const UpdateModuleTessarite*>(object->module)) {
            char timer[32];
            std::snprintf(timer, sizeof timer, " %.6f", goal->hopTimer);
            goals += timer;
        }
    }
    char line[160];
    std::snprintf(line, sizeof line, "frame %u, goal timers%s, world %.6f", GameState::getInstance().frameCount,
                  goals.empty() ? " none" : goals.c_str(), positions);
    return line;
}

void levelRunShutdown() {
    stopMusic();
    Physics::getInstance().teardown();
}
