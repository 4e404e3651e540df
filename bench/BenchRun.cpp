#include "BenchRun.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "BenchSupport.h"
#include "app/screens/FinishingPasses.h"
#include "app/levels/LevelLoader.h"
#include "app/run/LevelRun.h"
#include "app/levels/PlayerRig.h"
#include "behaviours/Sound.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "core/Config.h"
#include "core/Frustum.h"
#include "core/Input.h"
#include "core/ProgramState.h"
#include "render/FramePipeline.h"
#include "render/GLDebugDrawer.h"
#include "world/GameObject.h"
#include "world/Physics.h"
#include "world/Transform.h"

void setUpShippedLevel(int number) {
    soundMuted = true;
    currentLevel = number;
    // The game's own set-up; the run's state stays until the next set-up.
    static std::optional<LevelRun> run;
    run.emplace();
}

// Mirrors the level run's set-up with a level path of our own choosing.
namespace {
PlayerRig rig;  // of the level set up last
}  // namespace

SetupTimes setUpLevelFile(const std::string& path) {
    SetupTimes times;
    double mark = nowSeconds();
    auto lap = [&mark](double& into) {
        glFinish();
        const double now = nowSeconds();
        into = (now - mark) * 1e3;
        mark = now;
    };
    soundMuted = true;
    const Config& config = Config::getInstance();
    setupCamera(config.screen_width, config.screen_height);
    lap(times.camera);
    static GLDebugDrawer debugDrawer;
    Physics::getInstance().initialize(&debugDrawer);
    lap(times.physics);
    createRenderTargets();
    createFinishingPasses(config.screen_width, config.screen_height);
    lap(times.renderTargets);
    rig = createPlayerRig(objects);
    lap(times.playerRig);
    loadLevel(path, objects);
    objects.push_back(rig.plane);
    lap(times.level);
    Input& input = Input::getInstance();
    input.cursorX = 1;
    input.cursorY = 1;
    for (GameObject* object : objects)
        if (object->module) object->module->start();
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    lap(times.start);
    return times;
}

// The controller of whichever set-up ran last: setUpShippedLevel goes through the game's own
// level run, which keeps its rig to itself, so the controller is looked up in the object list.
UpdateModulePlayerController& benchPlayer() {
    for (GameObject* object : objects) {
        if (auto* controller = dynamic_cast<UpdateModulePlayerController*>(object->module)) return *controller;
    }
    std::fprintf(stderr, "the level has no player controller\n");
    std::exit(1);
}

glm::vec3 spawnPoint() { return benchPlayer().spawnPosition; }

glm::vec3 goalPoint() {
    for (GameObject* object : objects) {
        if (object->transform && dynamic_cast<UpdateModuleTessarite*>(object->module))
            return object->transform->position();
    }
    return spawnPoint() + glm::vec3(0.0f, 0.0f, -30.0f);
}
