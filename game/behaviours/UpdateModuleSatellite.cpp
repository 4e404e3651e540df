/*
 * Draws speed and axis once, at construction, from the shared C generator it reseeds; each update
 * rotates an arm of radius units along x about that axis by speed times elapsed, inside the
 * centre's matrix.
 */
#include "behaviours/UpdateModuleSatellite.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include <glm/gtc/matrix_transform.hpp>

#include "core/GameState.h"
#include "world/GameObject.h"
#include "world/Transform.h"

namespace {
// The standard generator's largest value on the game's original platform; with
// a larger RAND_MAX the draws can exceed 1, so they are taken modulo 32768 first.
constexpr int kRandMax = 32767;

float draw() {
    return static_cast<float>(std::rand() % (kRandMax + 1)) / static_cast<float>(kRandMax);
}
}  // namespace

UpdateModuleSatellite::UpdateModuleSatellite(float radius, Transform* center, unsigned seed)
    : center(center), radius(radius) {
    const GameState& state = GameState::getInstance();
    const uint32_t now = state.repeatableRandomness ? 1u : static_cast<uint32_t>(std::time(nullptr));
    // With repeatableRandomness the seed alone sets the draws, so runs repeat.
    std::srand(static_cast<unsigned>(static_cast<uint32_t>(seed) * now));
    const float r = draw();
    // An r of 0 gives 200, 0.5 gives 300 and 1 gives 400 degrees per second.
    speed = speed + 2.0f * speedRange * r - speedRange;
    const float ax = draw();
    const float ay = draw();
    const float az = draw();
    // Each component spans -1..1 before normalizing.
    axis = glm::normalize(glm::vec3(2.0f * ax - 1.0f, 2.0f * ay - 1.0f, 2.0f * az - 1.0f));
}

void UpdateModuleSatellite::update() {
    elapsed += GameState::getInstance().deltaTime;
    const glm::mat4 orbit = glm::rotate(glm::mat4(1.0f), glm::radians(speed * elapsed), axis);
    owner->transform->modelMatrix = center->modelMatrix * orbit * glm::translate(glm::mat4(1.0f), glm::vec3(radius, 0, 0));
}
