#include "behaviours/UpdateModulePlayerController.h"

#include <cmath>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtx/string_cast.hpp>
#include <spdlog/spdlog.h>

#include "behaviours/PlayerWalk.h"
#include "behaviours/Sound.h"
#include "behaviours/UpdateModulePlayerCamera.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "core/Actions.h"
#include "core/Config.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "world/GameObject.h"
#include "world/Physics.h"
#include "world/Transform.h"
#include "world/VectorConversion.h"

namespace {

// Bullet's character filter; the mask lets it meet static and default bodies only.
constexpr int kCharacterGroup = btBroadphaseProxy::CharacterFilter;
constexpr int kCharacterMask = btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter;
static_assert(kCharacterGroup == 32 && kCharacterMask == 3, "player collision filter");

// The controller's up axis is x; the real up is handled here, so its gravity is 0.
const btVector3 kControllerUp(1.0f, 0.0f, 0.0f);
// Bullet 3.24 measures the slope against that x axis and, at pi/2, ignores hits
// from the -x side in its step down, moving the capsule into them and back out
// again every frame (jitter in corners). Accepting every slope stops that.
constexpr float kControllerMaxSlope = 3.14159265f;

// The first frames carry the start-up time; the player waits until they are over.
constexpr uint32_t kFirstActiveFrame = 5;
// Below this the player is falling, not rising, units/s.
constexpr float kFallingSpeed = -0.05f;
constexpr float kMinInput = 0.1f;

}  // namespace

UpdateModulePlayerController::UpdateModulePlayerController(float capsuleRadius,
                                                           UpdateModulePlayerControllerGroundCheck* groundCheck,
                                                           UpdateModulePlayerCamera* playerCamera,
                                                           float capsuleHeight)
    : capsuleRadius(capsuleRadius), capsuleHeight(capsuleHeight), groundCheck(groundCheck),
      playerCamera(playerCamera) {
    startTransform.setIdentity();
    supportPose.setIdentity();
}

void UpdateModulePlayerController::start() {
    contactsEnabled = false;
    ghostObject = new btPairCachingGhostObject();

    // The basis carries the object's scale; Bullet's controller keeps only its
    // rotation, and later moves touch the origin only.
    owner->transform->updateScaledModelMatrix();
    const glm::mat4& m = owner->transform->scaledModelMatrix;
    startTransform.getBasis().setValue(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2],
                                       m[2][2]);
    startTransform.setOrigin(btVector3(m[3][0], m[3][1], m[3][2]));
    ghostObject->setWorldTransform(startTransform);

    capsuleShape = new btCapsuleShape(capsuleRadius, capsuleHeight);
    ghostObject->setCollisionShape(capsuleShape);
    ghostObject->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);

    characterController =
        new btKinematicCharacterController(ghostObject, capsuleShape, kPlayerStepHeight, kControllerUp);

    btDiscreteDynamicsWorld* world = Physics::getInstance().dynamicsWorld;
    world->addCollisionObject(ghostObject, kCharacterGroup, kCharacterMask);
    world->addAction(characterController);

    characterController->setGravity(btVector3(0, 0, 0));
    characterController->setMaxSlope(kControllerMaxSlope);

    ghostObject->setUserPointer(owner);
    capsuleShape->setUserPointer(owner);

    groundCheck->attachTo(owner);
    playerCamera->attachTo(owner);

    moveTo(spawnPosition);
    stopVertical();
    // The sensor and the camera follow the object from the first frame on, before
    // update writes it: starting them at the origin could report ground that is not there.
    owner->transform->setWorldTransform(ghostObject->getWorldTransform());
}

void UpdateModulePlayerController::moveTo(const glm::vec3& position) {
    btTransform pose = ghostObject->getWorldTransform();
    pose.setOrigin(toBullet(position));
    ghostObject->setWorldTransform(pose);
    support = nullptr;
    jumpGrace.reset();
    // The frame's walk was planned from where the player was. A move inside the physics
    // step (a death zone reached in one of a long frame's steps) must not carry it on
    // from the new place; a move before the walk step gets a new walk anyway.
    if (characterController) characterController->setWalkDirection(btVector3(0, 0, 0));
}

void UpdateModulePlayerController::respawn() {
    moveTo(spawnPosition);
    stopVertical();
    ++respawnCount;
}

void UpdateModulePlayerController::returnAfterFall() {
    respawn();
    ++falls;
    logger->info(returnsToCheckpoint ? kFellToCheckpointLog : kFellToStartLog, glm::to_string(spawnPosition));
}

void UpdateModulePlayerController::setCheckpoint(const glm::vec3& position) {
    spawnPosition = position;
    returnsToCheckpoint = true;
}

glm::vec3 UpdateModulePlayerController::position() const {
    const btVector3& origin = ghostObject->getWorldTransform().getOrigin();
    return glm::vec3(origin.x(), origin.y(), origin.z());
}

bool UpdateModulePlayerController::waitingForStartUp() {
    return GameState::getInstance().frameCount < kFirstActiveFrame;
}

void UpdateModulePlayerController::update() {
    const GameState& state = GameState::getInstance();
    const Input& input = Input::getInstance();
    const Actions& actions = Actions::getInstance();
    if (waitingForStartUp()) {
        // A whole second at 5 fps: a jump pressed meanwhile is kept for the first frame
        // the player moves in (held keys are simply still down then).
        if (actions.pressed(Action::Jump)) jumpPressedEarly = true;
        return;
    }

    gravity = -2.0f * jumpHeight / (timeToApex * timeToApex);
    jumpVelocity = -gravity * timeToApex;

    if (actions.pressed(Action::Respawn)) {
        respawn();
    } else if (input.pressed[keys::kBreakMarker]) {
        logger->debug(kBreakLog);
    }

    // Back from the free camera: the player continues from where that camera looked.
    if (!playerCamera->active) {
        cameraWasActive = false;
    } else if (!cameraWasActive) {
        cameraWasActive = true;
        moveTo(glm::vec3(glm::inverse(state.view)[3]));
        stopVertical();
    }

    readWalkInput();
    updateVertical();

    btTransform pose = ghostObject->getWorldTransform();
    owner->transform->setWorldTransform(pose);
    wasGrounded = groundCheck->groundContacts > 0;
}

void UpdateModulePlayerController::readWalkInput() {
    const Actions& actions = Actions::getInstance();
    velocity.x = 0.0f;
    velocity.z = 0.0f;
    float forward = 0.0f;
    float side = 0.0f;
    float speedShare = 1.0f;  // a partly tilted stick walks slower
    if (playerCamera->active) {
        // Later keys win: S over W, D over A.
        if (actions.down(Action::WalkForward)) forward = -1.0f;
        if (actions.down(Action::WalkBack)) forward = 1.0f;
        if (actions.down(Action::WalkLeft)) side = -1.0f;
        if (actions.down(Action::WalkRight)) side = 1.0f;
        // Without a walk key the stick walks; its length is at most 1, so never faster than the keys.
        if (side == 0.0f && forward == 0.0f) {
            side = actions.walk.x;
            forward = -actions.walk.y;
            speedShare = std::min(1.0f, std::sqrt(side * side + forward * forward));
        }
    }
    const float length = std::sqrt(side * side + forward * forward);
    if (length > kMinInput) {
        const float s = side / length * speedShare;
        const float f = forward / length * speedShare;
        // (s, 0, f) turned about the vertical so that -z is the camera's heading.
        const float a = glm::radians(playerCamera->yaw + 90.0f);
        velocity.x += (s * std::cos(a) - f * std::sin(a)) * moveSpeed;
        velocity.z += (s * std::sin(a) + f * std::cos(a)) * moveSpeed;
    }
}

void UpdateModulePlayerController::updateVertical() {
    const Actions& actions = Actions::getInstance();
    const float deltaTime = GameState::getInstance().deltaTime;
    const bool grounded = groundCheck->groundContacts > 0;
    const float baseGravity = gravity;
    const bool pressed = actions.pressed(Action::Jump);

    // A press just after walking off an edge, or kept from just before this landing, is a
    // jump from the ground (the platform stays for later).
    const bool grace = Config::getInstance().jump_grace;
    jumpGrace.advance(deltaTime, grounded, jumping);
    const bool offEdge = grace && pressed && jumpGrace.offEdgeJumpAllowed();
    const bool keptPress = jumpPressedEarly || (grace && jumpGrace.takeKeptPress());
    // The sensor still touches the ground for the first frames of a jump (at 5 fps, the first
    // two): a press then is the platform's, never a second jump from the same ground.
    const bool standing = grounded && !jumping;
    const bool takesOff = (standing && (pressed || keptPress)) || offEdge;

    // Gravity acts in steps of at most 1/60 s, as the world steps: one step of a whole
    // slow frame makes the jump higher (by 0.9 units, almost a third, at 5 fps) and longer.
    const int steps = Physics::getInstance().stepsThisFrame(deltaTime);
    const float stepTime = deltaTime / static_cast<float>(steps);
    verticalMove = 0.0f;
    for (int step = 0; step < steps; ++step) {
        // Keys and the edge of the ground belong to the frame, so to its first step.
        const bool firstStep = step == 0;
        gravity = baseGravity;
        if (firstStep && jumping && actions.released(Action::Jump)) jumpReleased = true;
        if (velocity.y < kFallingSpeed) {
            jumping = false;
            gravity *= fallMultiplier;
        } else if (jumping && jumpReleased) {
            gravity *= lowJumpMultiplier;
        }
        // The sensor reaches 0.2 below the feet, so it still touches the ground for the first
        // frames of a jump; the rise must feel gravity from take-off or the jump comes out too high.
        if (!grounded || jumping) velocity.y += gravity * stepTime;
        if (firstStep && takesOff) {
            velocity.y = jumpVelocity;
            jumping = true;
            // An early press whose key is already up again gives the short jump its
            // release would have given, had the player been awake.
            jumpReleased = keptPress && !pressed && !actions.down(Action::Jump);
            takeOffFrame = GameState::getInstance().frameCount;
            jumpGrace.tookOff();
            playCue(kCueJump);
        }
        // Stepping off an edge starts the fall from rest.
        if (firstStep && wasGrounded && !grounded && !jumping) velocity.y = 0.0f;
        verticalMove += velocity.y * stepTime;
    }
    jumpPressedEarly = false;  // honoured now, or dropped like any press in the air
}

void UpdateModulePlayerController::keepJumpPress() {
    if (Config::getInstance().jump_grace) jumpGrace.keepPress();
}

void UpdateModulePlayerController::stopVertical() {
    velocity.y = 0.0f;
    verticalMove = 0.0f;
}

void UpdateModulePlayerController::rideSupport() {
    if (!support) return;
    // A platform moved since the last frame: take the player along with it.
    const btTransform& now = support->getWorldTransform();
    const btVector3 here = ghostObject->getWorldTransform().getOrigin();
    const btVector3 carried = now * (supportPose.inverse() * here);
    if ((carried - here).length2() > 0.0f) {
        btTransform pose = ghostObject->getWorldTransform();
        pose.setOrigin(carried);
        ghostObject->setWorldTransform(pose);
    }
}

void UpdateModulePlayerController::applyWalkDirection(float deltaTime) {
    if (!characterController) return;
    btCollisionWorld* world = Physics::getInstance().dynamicsWorld;
    const playerwalk::Sweeper sweeper{world, ghostObject, capsuleShape};

    rideSupport();

    const btVector3 from = ghostObject->getWorldTransform().getOrigin();
    const btVector3 displacement(velocity.x * deltaTime, verticalMove, velocity.z * deltaTime);
    const bool grounded = wasGrounded || groundCheck->groundContacts > 0 || support;
    const playerwalk::WalkPlan plan = playerwalk::planWalk(sweeper, from, displacement, grounded, kPlayerStepHeight);

    if (plan.corner != from) {
        btTransform pose = ghostObject->getWorldTransform();
        pose.setOrigin(plan.corner);
        ghostObject->setWorldTransform(pose);
    }
    // Bullet's controller moves by the walk direction in every world step; a long frame is
    // several steps (Physics::stepsThisFrame), so each takes its share of the frame's walk.
    const btScalar worldSteps = static_cast<btScalar>(Physics::getInstance().stepsThisFrame(deltaTime));
    characterController->setWalkDirection((plan.end - plan.corner) / worldSteps);

    support = playerwalk::findMovingSupport(sweeper, plan.end);
    if (support) supportPose = support->getWorldTransform();
}
