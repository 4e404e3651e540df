/*
 * Keeps one point-light record beside its owner: construction fills attenuation and colour, start
 * places and registers it, and update, only while rotating, advances the orbit clock and copies
 * the moved owner's position.
 */
#include "behaviours/UpdateModulePointlight.h"

#include "behaviours/Orbit.h"
#include "core/GameState.h"
#include "world/GameObject.h"
#include "world/Transform.h"

UpdateModulePointlight::UpdateModulePointlight(float constant, float linear, glm::vec3 diffuse, float quadratic) {
    light.position = glm::vec3(0.0f);
    light.diffuse = diffuse;
    light.constant = constant;
    light.linear = linear;
    light.quadratic = quadratic;
}

void UpdateModulePointlight::start() {
    light.position = owner->transform->position();
    LightRegistry::getInstance().registerLight(&light);
    // rotating must already be set before start; otherwise center keeps its origin default.
    if (rotating) center = owner->transform->position();
}

void UpdateModulePointlight::update() {
    if (!rotating) return;
    elapsed += GameState::getInstance().deltaTime;
    owner->transform->modelMatrix = orbitMatrix(center, speed, elapsed, axis, radius);
    light.position = owner->transform->position();
}
