#include "behaviours/UpdateModuleTessarite.h"

#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include "behaviours/ObjectNames.h"
#include "behaviours/Sound.h"
#include "core/GameState.h"
#include "core/ProgramState.h"
#include "world/GameObject.h"

namespace {
const btVector3 kHopVelocity(0.0f, 5.0f, 0.0f);  // units per second up
const btVector3 kHopSpin(0.0f, 5.0f, 0.0f);      // radians per second about the vertical
}  // namespace

void UpdateModuleTessarite::start() {
    body = owner->rigidBody;
    if (!body) {
        // The ball could never reach it and the level could not be finished; say so once.
        logger->warn("goal {} has no collision shape and cannot be reached", owner->name);
        return;
    }
    contactsEnabled = true;
}

void UpdateModuleTessarite::update() {
    if (!body) return;
    hopTimer += GameState::getInstance().deltaTime;
    if (hopTimer < hopInterval) return;

    if (reached) {
        nextLevel = currentLevel + 1;
        if (mainWindow) glfwSetWindowShouldClose(mainWindow, GLFW_TRUE);
    }
    hopTimer = 0.0f;
    body->activate();
    body->setLinearVelocity(kHopVelocity);
    body->setAngularVelocity(kHopSpin);
}

void UpdateModuleTessarite::onCollisionEnter(GameObject* partner) {
    if (partner->name != kBallName || reached) return;
    reached = true;
    hopInterval = kGoalReachedHopInterval;
    hopTimer = 0.0f;
    playCue(kCueGoal);
}
