#include "behaviours/UpdateModuleDeathZone.h"

#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include "behaviours/ObjectNames.h"
#include "behaviours/Sound.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "world/GameObject.h"

UpdateModuleDeathZone::UpdateModuleDeathZone(UpdateModulePlayerController* playerController)
    : playerController(playerController) {}

void UpdateModuleDeathZone::start() {
    btRigidBody* body = owner->rigidBody;
    if (!body) {
        // Nothing could ever touch it; say so once instead of failing later.
        logger->warn("death zone {} has no collision shape and does nothing", owner->name);
        return;
    }
    contactsEnabled = true;
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body->setGravity(btVector3(0, 0, 0));
    owner->name = kDeathZoneName;
}

void UpdateModuleDeathZone::onCollisionEnter(GameObject* partner) {
    // The player's ghost object carries the player object.
    if (partner->name != kPlayerName) return;
    playerController->moveTo(playerController->spawnPosition);
    playerController->velocity.y = 0.0f;
    playCue(kCueDeathZone);
}
