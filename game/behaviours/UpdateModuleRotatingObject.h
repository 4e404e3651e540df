// A level object of kind "RotatingObject": circles around where it started,
// turning as it goes. With a collision shape its body follows the motion, so
// the player can ride it.
#pragma once
#include <glm/glm.hpp>

#include "behaviours/UpdateModule.h"

class UpdateModuleRotatingObject : public UpdateModule {
public:
    // Level parameters: "speed" in degrees per second, "radius" in units (distance
    // from the start position; 0 spins in place), "axis" the rotation axis (x y z).
    UpdateModuleRotatingObject(float speed, float radius, glm::vec3 axis);

    // Takes the start position as centre; a body becomes kinematic and never sleeps.
    void start() override;
    void update() override;

    float radius;
    float speed;
    glm::vec3 center{0.0f};
    glm::vec3 axis;
    float elapsed = 0.0f;  // seconds of motion
};
