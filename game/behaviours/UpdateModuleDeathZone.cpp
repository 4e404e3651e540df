#include "behaviours/UpdateModuleDeathZone.h"

#include <string>

#include <spdlog/spdlog.h>

#include "behaviours/SensorVolume.h"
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
    if (!makeSensorVolume(*owner)) {
        // Nothing could ever touch it; say so once instead of failing later.
        logger->warn("death zone {} has no collision shape and does nothing", levelName);
        return;
    }
    contactsEnabled = true;
}

void UpdateModuleDeathZone::onCollisionEnter(GameObject* partner) {
    // The player's ghost object carries the player object.
    if (partner->name != kPlayerName) return;
    playerController->returnAfterFall();
    playCue(kCueDeathZone);
}
