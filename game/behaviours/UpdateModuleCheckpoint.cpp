/*
 * Turns a level object into a sensor that, on the player's first touch, hands the object's level
 * position to the player controller as its return point and plays a cue. start saves the level
 * pose and scale once, and pose rebuilds the drawn matrix and scale from those and takenSeconds,
 * so nothing builds up from frame to frame. Untaken, it stands squashed and still. Once taken,
 * update advances the time that drives the rise and the turning.
 */
#include "behaviours/UpdateModuleCheckpoint.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>
#include <spdlog/spdlog.h>

#include "behaviours/SensorVolume.h"
#include "behaviours/Sound.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "core/GameState.h"
#include "world/GameObject.h"
#include "world/ObjectNames.h"
#include "world/Transform.h"

UpdateModuleCheckpoint::UpdateModuleCheckpoint(UpdateModulePlayerController* playerController)
    : playerController(playerController) {}

void UpdateModuleCheckpoint::start() {
    // Saved before the first pose overwrites modelMatrix; every later pose starts again from this.
    restPose = owner->transform->modelMatrix;
    restScale = owner->transform->scale;
    pose();
    if (!makeSensorVolume(*owner)) {
        logger->warn("checkpoint {} has no collision shape and can never be taken", owner->name);
        return;
    }
    contactsEnabled = true;
}

void UpdateModuleCheckpoint::update() {
    if (!taken) return;
    takenSeconds += GameState::getInstance().deltaTime;
    pose();
}

// Only the drawing moves: the sensor's body stays where the level put it.
void UpdateModuleCheckpoint::pose() {
    // Smoothstep over the rise time. At 0.3 s, t = 0.5 and rise = 0.5, so height = 0.45 + 0.55 ×
    // 0.5 = 0.725, and at scale 1 the model sinks 1.1 × 0.275 ≈ 0.30 to keep its foot on the
    // floor.
    const float t = std::clamp(takenSeconds / kCheckpointRiseSeconds, 0.0f, 1.0f);
    const float rise = taken ? t * t * (3.0f - 2.0f * t) : 0.0f;
    const float height = kCheckpointLoweredHeight + (1.0f - kCheckpointLoweredHeight) * rise;
    const float sink = kCheckpointFootBelowCentre * restScale.y * (1.0f - height);
    const float turn = taken ? glm::radians(kCheckpointTurnDegreesPerSecond * takenSeconds) : 0.0f;
    owner->transform->scale = restScale * glm::vec3(1.0f, height, 1.0f);
    owner->transform->modelMatrix = restPose * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -sink, 0.0f)) *
                                    glm::rotate(glm::mat4(1.0f), turn, glm::vec3(0.0f, 1.0f, 0.0f));
}

void UpdateModuleCheckpoint::standUntaken() {
    taken = false;
    takenSeconds = 0.0f;
    pose();
}

void UpdateModuleCheckpoint::onCollisionEnter(GameObject* partner) {
    // The player's ghost object carries the player object.
    if (taken || partner->name != kPlayerName) return;
    taken = true;
    // Column 3 of the saved level pose, which the sink never touches.
    const glm::vec3 returnPoint(restPose[3]);
    playerController->setCheckpoint(returnPoint);
    playCue(kCueCheckpoint);
    logger->info(kCheckpointTakenLog, owner->name, glm::to_string(returnPoint));
}
