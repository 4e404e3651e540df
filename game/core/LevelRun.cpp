/*
 * Runs one level in three steps. Setup builds the camera, physics, render targets, player rig and
 * level objects, then starts every module. Each frame updates the modules, applies the player's
 * walk, steps physics, draws and runs keyboard commands. Shutdown stops the music and tears
 * physics down. All three share the global objects list and playerObject.
 */
#include "core/LevelRun.h"

#include <GL/glew.h>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModule.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "core/Config.h"
#include "core/FramePipeline.h"
#include "core/Frustum.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/KeyboardCommands.h"
#include "core/PlayerRig.h"
#include "world/GameObject.h"
#include "world/LevelLoader.h"
#include "world/LevelSequence.h"
#include "world/Physics.h"

void levelRunSetup() {
    const Config& config = Config::getInstance();
    setupCamera(config.screen_width, config.screen_height);

    Physics& physics = Physics::getInstance();
    physics.initialize();

    createRenderTargets();

    GameObject* playerPlane = createPlayerRig(objects);

    loadLevel(kLevelFolder + selectLevelFile(), objects);
    // The rig comes first, then the level, and the player plane is appended last.
    objects.push_back(playerPlane);

    if (!soundMuted) startMusic();

    Input& input = Input::getInstance();
    input.cursorX = 1;
    input.cursorY = 1;

    // Every start runs only after the whole list, plane included, is built.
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

    auto* controller = static_cast<UpdateModulePlayerController*>(playerObject->module);
    // The walk is applied after every module's update and before the physics step, so the step
    // uses this frame's direction.
    controller->applyWalkDirection(GameState::getInstance().deltaTime);

    Physics::getInstance().update();
    // Drawing follows the physics step, so it shows the stepped positions.
    renderFrame();
    runKeyboardCommands();
}

void levelRunShutdown() {
    stopMusic();
    Physics::getInstance().teardown();
}
