/*
 * Keeps one level alive for the CPU benchmarks, named by a key. Entering a new key tears down the
 * physics world, clears objects and lights, rebuilds rig and level, starts each behaviour and
 * steps 120 frames so contacts settle. runBehaviours and runPhysicsStep then advance one 1/60 s
 * frame on a clock of their own.
 */
#include "CpuBenchWorld.h"

#include <GL/glew.h>

#include "GeneratedLevel.h"
#include "app/levels/LevelLoader.h"
#include "app/levels/PlayerRig.h"
#include "behaviours/Sound.h"
#include "behaviours/UpdateModule.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "render/GLDebugDrawer.h"
#include "render/LightRegistry.h"
#include "world/GameObject.h"
#include "world/LevelSequence.h"
#include "world/Physics.h"

namespace {

std::string current;
PlayerRig rig;
double clockSeconds = 0.0;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kSettleFrames = 120;  // falling bodies come to rest, contacts become steady

void enter(const std::string& key, const std::string& path) {
    // The same key keeps the level as it is, settled state included, so benchmarks sharing a level
    // pay for the build once.
    if (current == key) return;
    current = key;
    soundMuted = true;
    Physics& physics = Physics::getInstance();
    // The first entry finds no world to tear down.
    if (physics.dynamicsWorld) physics.teardown();
    objects.clear();
    LightRegistry::getInstance().lights.clear();
    static GLDebugDrawer debugDrawer;  // as in the game
    physics.initialize(&debugDrawer);
    rig = createPlayerRig(objects);
    loadLevel(path, objects);
    objects.push_back(rig.plane);
    Input::getInstance().cursorX = 1;
    Input::getInstance().cursorY = 1;
    for (GameObject* object : objects)
        if (object->module) object->module->start();
    for (int i = 0; i < kSettleFrames; ++i) {
        runBehaviours();
        runPhysicsStep();
    }
}

}  // namespace

void enterShippedLevel(int number) {
    // number must be 1..4: level 1 reads kLevelFiles[0].
    enter("level" + std::to_string(number), std::string(kLevelFolder) + kLevelFiles[number - 1]);
}

void enterGeneratedLevel(int objectCount, int lights) {
    GeneratedLevelSize size{objectCount, lights};
    // Both counts are in the key, e.g. 100 objects and 8 lights give "generated100x8".
    enter("generated" + std::to_string(objectCount) + "x" + std::to_string(lights), writeGeneratedLevel(size));
}

void runBehaviours() {
    // The clock is the summed frame time, not the wall clock, so the statistics see exactly 1/60 s
    // per frame.
    GameState::getInstance().updateFrameStatistics(clockSeconds += kFrameTime);
    for (size_t i = 0; i < objects.size(); ++i) {
        if (UpdateModule* module = objects[i]->module) {
            module->processContactExits();
            module->update();
        }
    }
}

void runPhysicsStep() {
    rig.controller->applyWalkDirection(kFrameTime);
    Physics::getInstance().update();
}
