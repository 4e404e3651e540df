// One of the five small spheres ("teleportshpereSat") that circle the teleport
// ball on a random axis at a random speed. Made by the player rig.
#pragma once
#include <glm/glm.hpp>

#include "behaviours/UpdateModule.h"

class Transform;

class UpdateModuleSatellite : public UpdateModule {
public:
    // radius: orbit radius in units (0.32 in the rig); center: the ball's transform,
    // which the satellite follows and turns with; seed: mixed with the current time,
    // so speed (200..400 degrees per second) and axis differ from run to run.
    UpdateModuleSatellite(float radius, Transform* center, unsigned seed);

    void start() override {}
    void update() override;

    Transform* center;
    float radius;
    float elapsed = 0.0f;     // seconds since the first update
    float speed = 300.0f;     // degrees per second
    float speedRange = 100.0f;
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
};
