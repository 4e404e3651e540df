#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtx/string_cast.hpp>
#include <spdlog/spdlog.h>

#include "behaviours/SensorVolume.h"
#include "core/GameState.h"
#include "world/GameObject.h"
#include "world/ObjectNames.h"
#include "world/Transform.h"

namespace {
// The ball and the player's own capsule touch the sensor all the time; they are no ground.
// Nor is a volume the player passes through: inside a checkpoint's box Space in mid-air
// would jump again, and a fall there would feel no gravity.
bool isNoGround(const GameObject* partner) {
    return partner->name == kBallName || partner->name == kPlayerName || isSensorVolume(*partner);
}
}  // namespace

void UpdateModulePlayerControllerGroundCheck::start() {
    contactsEnabled = true;
    btRigidBody* body = owner->rigidBody;
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body->setGravity(btVector3(0, 0, 0));
}

void UpdateModulePlayerControllerGroundCheck::attachTo(GameObject* player) {
    target = player;
    offset = owner->transform->position() - player->transform->position();
    logger->debug("{}{}", kGroundCheckOffsetLog, glm::to_string(offset));
}

void UpdateModulePlayerControllerGroundCheck::update() {
    btRigidBody* body = owner->rigidBody;
    btTransform pose = body->getCenterOfMassTransform();
    const glm::vec3 position = target->transform->position() - offset;
    pose.setOrigin(btVector3(position.x, position.y, position.z));
    body->setCenterOfMassTransform(pose);
}

void UpdateModulePlayerControllerGroundCheck::onCollisionEnter(GameObject* partner) {
    if (isNoGround(partner)) return;
    // Standing on the plane must not allow the next plane: only real ground refreshes the frame.
    if (partner->name != kPlaneName) lastGroundFrame = GameState::getInstance().frameCount;
    ++groundContacts;
}

void UpdateModulePlayerControllerGroundCheck::onCollisionExit(GameObject* partner) {
    if (isNoGround(partner)) return;
    --groundContacts;
}
