#include "behaviours/UpdateModulePlane.h"

#include <btBulletDynamicsCommon.h>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "core/Actions.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "world/GameObject.h"
#include "world/Physics.h"

namespace {
const btVector3 kStartAway(9999999.0f, 99999.0f, 99999.0f);
const btVector3 kParkAway(99999.0f, 9999.0f, 9999.0f);
}  // namespace

UpdateModulePlane::UpdateModulePlane(float dropDepth, UpdateModulePlayerController* playerController)
    : dropDepth(dropDepth), playerController(playerController) {}

void UpdateModulePlane::start() {
    body = owner->rigidBody;
    body->setLinearFactor(btVector3(0, 0, 0));
    body->setAngularFactor(btVector3(0, 0, 0));
    moveBodyTo(kStartAway.x(), kStartAway.y(), kStartAway.z());
}

void UpdateModulePlane::moveBodyTo(float x, float y, float z) {
    btTransform pose = body->getWorldTransform();
    pose.setOrigin(btVector3(x, y, z));
    body->setWorldTransform(pose);
    // Bullet widens a dynamic body's bounds to its previous pose; a jump of millions of units
    // would overflow them and Bullet would drop the platform from the simulation for good.
    body->setInterpolationWorldTransform(pose);
    body->getMotionState()->setWorldTransform(pose);
    // The player's sweeps in this same frame must already find it where it now is.
    Physics::getInstance().dynamicsWorld->updateSingleAabb(body);
    body->activate();
}

void UpdateModulePlane::update() {
    // Until then the ground check has reported nothing and every Space looks mid-air;
    // the press is the player's jump, kept for the first active frame.
    if (UpdateModulePlayerController::waitingForStartUp()) return;
    const UpdateModulePlayerControllerGroundCheck& ground = *playerController->groundCheck;
    const bool grounded = ground.groundContacts > 0;
    const bool touchedGroundSincePlacing = placedFrame < ground.lastGroundFrame;

    // A press the player's jump took (just off an edge, or kept for a landing) is not the plane's.
    const bool jumpedNow = playerController->takeOffFrame == GameState::getInstance().frameCount;
    if (Actions::getInstance().pressed(Action::Jump) && !grounded && !jumpedNow) {
        if (touchedGroundSincePlacing)
            place();
        else
            playerController->keepJumpPress();
    }
    if (!parked && touchedGroundSincePlacing && grounded) park();
}

void UpdateModulePlane::place() {
    placedFrame = GameState::getInstance().frameCount;
    const glm::vec3 player = playerController->position();
    moveBodyTo(player.x, player.y - dropDepth, player.z);
    playerController->stopVertical();
    parked = false;
    playCue(kCuePlatform);
}

void UpdateModulePlane::park() {
    moveBodyTo(kParkAway.x(), kParkAway.y(), kParkAway.z());
    parked = true;
    playCue(kCuePlatform);
}
