// A level object of kind "RotatingObject": circles around where it started,
// turning as it goes. With a collision shape its body follows the motion, so
// the player can ride it. The body is posed for every world step of a frame,
// so what stands on it rides it alike at any frame rate.
#pragma once
#include <glm/glm.hpp>

#include "behaviours/UpdateModule.h"
#include "world/StepListener.h"

class UpdateModuleRotatingObject : public UpdateModule, public StepListener {
public:
    // Level parameters: "speed" in degrees per second, "radius" in units (distance
    // from the start position; 0 spins in place), "axis" the rotation axis (x y z).
    UpdateModuleRotatingObject(float speed, float radius, glm::vec3 axis);

    // Takes the start position as centre; a body becomes kinematic and never sleeps.
    void start() override;
    void update() override;
    // The orbit at the step's point in time, into the Transform the body reads its pose from.
    void beforeWorldStep(float frameFraction) override;
    // The body's speed from the orbit rule, exactly.
    void atWorldStepStart() override;

    float radius;
    float speed;
    glm::vec3 center{0.0f};
    glm::vec3 axis;
    float elapsed = 0.0f;  // seconds of motion

private:
    float frameStartElapsed = 0.0f;  // elapsed when this frame began
};
