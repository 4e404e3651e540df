#include "behaviours/UpdateModulePlayerBall.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModulePlayerCamera.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "core/Actions.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "world/GameObject.h"
#include "world/Transform.h"
#include "world/VectorConversion.h"

namespace {

// Frames after a teleport before we look whether the player landed in the air.
constexpr int32_t kTeleportCooldownFrames = 2;
constexpr int32_t kCooldownIdle = -1;
// The carried ball closes this part of its gap to the hand per second (a lag of about 1/35 s).
constexpr float kHandFollowRate = 35.0f;
// At 14 units/s and 15 frames per second the ball moves about 0.93 units per
// step, more than a thin wall; a swept sphere of most of its radius stops it.
constexpr float kCcdSweptSphereRadius = 0.2f;

}  // namespace

UpdateModulePlayerBall::UpdateModulePlayerBall(float throwSpeed, glm::vec3 parkPosition,
                                               UpdateModulePlayerCamera* playerCamera,
                                               UpdateModulePlayerController* playerController)
    : throwSpeed(throwSpeed), parkPosition(parkPosition), playerCamera(playerCamera),
      playerController(playerController) {}

void UpdateModulePlayerBall::start() {
    input = &Input::getInstance();
    body = owner->rigidBody;
    savedGravity = toGlm(body->getGravity());
    body->setGravity(btVector3(0, 0, 0));
    // Thrown at low frame rates the ball would step through thin walls.
    body->setCcdMotionThreshold(kCcdSweptSphereRadius * 0.5f);
    body->setCcdSweptSphereRadius(kCcdSweptSphereRadius);
    moveBodyTo(parkPosition);
    body->activate();
}

glm::vec3 UpdateModulePlayerBall::handPosition() const {
    const UpdateModulePlayerCamera& camera = *playerCamera;
    return camera.eye() + camera.front * 0.5f - camera.up * 0.3f + camera.right * 0.3f;
}

void UpdateModulePlayerBall::moveBodyTo(const glm::vec3& position) {
    btTransform pose = body->getWorldTransform();
    pose.setOrigin(toBullet(position));
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);  // a jump, not a motion: nothing to sweep or widen
}

void UpdateModulePlayerBall::park() {
    moveBodyTo(parkPosition);
    body->activate();
    body->setGravity(btVector3(0, 0, 0));
}

void UpdateModulePlayerBall::returnAfterRespawn() {
    // A ball left lying where the player was would teleport them back there; one in the
    // hand simply stays in the hand.
    if (!held) {
        park();
        body->setLinearVelocity(btVector3(0, 0, 0));
    }
    thrown = false;
    grabBlocked = false;
    teleportCooldown = kCooldownIdle;
}

void UpdateModulePlayerBall::update() {
    if (respawnsSeen != playerController->respawnCount) {
        respawnsSeen = playerController->respawnCount;
        returnAfterRespawn();
    }
    const bool grounded = playerController->groundCheck->groundContacts > 0;

    if (teleportCooldown == 0) {
        teleportCooldown = kCooldownIdle;
        if (!grounded) grabBlocked = true;
    } else if (teleportCooldown > 0) {
        --teleportCooldown;
    }

    if (!held && Actions::getInstance().pressed(Action::Grab) && !grabBlocked) {
        held = true;
        thrown = false;
        body->setGravity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_SIMULATION);
        moveBodyTo(handPosition());
        body->activate();
    } else if (held && Actions::getInstance().pressed(Action::Throw)) {
        throwBall(playerCamera->front * throwSpeed);
    } else if (thrown && Actions::getInstance().pressed(Action::Throw)) {
        teleportPlayer();
    }

    if (grounded) grabBlocked = false;
    if (held) followHand();
}

void UpdateModulePlayerBall::throwBall(const glm::vec3& launchVelocity) {
    held = false;
    body->forceActivationState(ACTIVE_TAG);
    body->setGravity(toBullet(savedGravity));
    body->setLinearVelocity(toBullet(launchVelocity));
    thrown = true;
    playCue(kCueThrow);
}

void UpdateModulePlayerBall::teleportPlayer() {
    thrown = false;
    teleportCooldown = kTeleportCooldownFrames;
    const glm::vec3 ball = toGlm(body->getWorldTransform().getOrigin());
    playerController->moveTo(ball + glm::vec3(0.0f, kTeleportLift, 0.0f));
    playerController->stopVertical();
    playCue(kCueTeleport);
    park();
}

void UpdateModulePlayerBall::followHand() {
    // Clamped to 1: above 1/35 s per frame (below 35 fps) an unclamped blend overshoots
    // the hand, and above 2/35 s each overshoot is larger than the last until the ball is lost.
    const float t = std::min(GameState::getInstance().deltaTime * kHandFollowRate, 1.0f);
    const glm::vec3 origin = toGlm(body->getWorldTransform().getOrigin());
    const glm::vec3 next = origin * (1.0f - t) + handPosition() * t;
    moveBodyTo(next);
    body->activate();
    owner->transform->modelMatrix = glm::translate(glm::mat4(1.0f), next);
    body->setAngularVelocity(btVector3(0, 0, 0));
}
