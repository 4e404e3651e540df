#include "app/LevelRun.h"

#include <GL/glew.h>

#include <cstdio>
#include <optional>

#include "app/FinishingPasses.h"
#include "app/GameInfoDocument.h"
#include "app/KeyboardCommands.h"
#include "app/LevelLoader.h"
#include "app/PlayerRig.h"
#include "behaviours/Sound.h"
#include "behaviours/UpdateModule.h"
#include "behaviours/UpdateModulePlayerController.h"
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
#include "world/GameObject.h"
#include "world/LevelSequence.h"
#include "world/Physics.h"

namespace {
PlayerRig rig;
// Only with render_scale = auto: picks the render scale from what the frames cost.
std::optional<RenderScaleController> autoScale;
FrameCostTimer frameCost;

void followFrameRate() {
    if (!autoScale) return;
    const GameState& state = GameState::getInstance();
    // The first frames' times are the set-up's and the shader compiles', not the picture's.
    if (state.frameCount < 3) return;
    if (autoScale->addFrame(state.deltaTime, static_cast<float>(frameCost.latestSeconds()))) {
        setRenderScale(autoScale->scale());
        char line[64];
        std::snprintf(line, sizeof line, "render scale %.2f (auto, aiming at %g fps)", autoScale->scale(),
                      autoScale->targetFps());
        mainLogger().info(line);
    }
}
}  // namespace

void levelRunSetup() {
    const Config& config = Config::getInstance();
    setupCamera(config.screen_width, config.screen_height);

    Physics& physics = Physics::getInstance();
    static GLDebugDrawer debugDrawer;  // lives until exit, like the GL program it draws with
    physics.initialize(&debugDrawer);

    createRenderTargets();
    if (config.render_scale_auto) autoScale.emplace(config.target_fps);
    createFinishingPasses(config.screen_width, config.screen_height);

    rig = createPlayerRig(objects);

    loadLevel(kLevelFolder + selectLevelFile(currentLevel), objects);
    objects.push_back(rig.plane);

    if (!soundMuted) startMusic();

    // No cursor is made up here: the cameras take the first position the window system
    // reports as their reference, wherever the pointer rests when the level starts.

    for (GameObject* object : objects)
        if (object->module) object->module->start();

    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
}

void levelRunFrame() {
    // by index: the length is read again after every object
    for (size_t i = 0; i < objects.size(); ++i) {
        if (UpdateModule* module = objects[i]->module) {
            module->processContactExits();
            module->update();
        }
    }

    rig.controller->applyWalkDirection(GameState::getInstance().deltaTime);

    Physics::getInstance().update();
    followFrameRate();
    if (autoScale) frameCost.beginFrame();
    renderFrame();
    renderFinishingPasses();
    if (autoScale) frameCost.endFrame();
    runKeyboardCommands();
    reportGameInfoViewerFailure();
    keepMusicPlaying();
}

void levelRunShutdown() {
    stopMusic();
    Physics::getInstance().teardown();
}
