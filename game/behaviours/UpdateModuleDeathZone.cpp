#include "behaviours/UpdateModuleDeathZone.h"

#include <string>

#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "world/GameObject.h"
#include "world/ObjectNames.h"

UpdateModuleDeathZone::UpdateModuleDeathZone(UpdateModulePlayerController* playerController)
    : playerController(playerController) {}

void UpdateModuleDeathZone::start() {
    // Every death zone answers to one name, whatever the level called it and even without a body.
    const std::string levelName = owner->name;
    owner->name = kDeathZoneName;
    btRigidBody* body = owner->rigidBody;
    if (!body) {
        // Nothing could ever touch it; say so once instead of failing later.
        logger->warn("death zone {} has no collision shape and does nothing", levelName);
        return;
    }
    contactsEnabled = true;
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body->setGravity(btVector3(0, 0, 0));
}

void UpdateModuleDeathZone::onCollisionEnter(GameObject* partner) {
    // The player's ghost object carries the player object.
    if (partner->name != kPlayerName) return;
    playerController->moveTo(playerController->spawnPosition);
    playerController->stopVertical();
    playCue(kCueDeathZone);
}
