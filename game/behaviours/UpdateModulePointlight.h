// A point light, kind "PointLight" in level files and the rig's object "light":
// owns its light record, registers it at start and can move it on a circle.
#pragma once
#include <glm/glm.hpp>

#include "behaviours/UpdateModule.h"
#include "render/LightRegistry.h"

class UpdateModulePointlight : public UpdateModule {
public:
    // Level parameters: "constant", "linear", "quadratic" (attenuation terms of the
    // lighting), "color" (diffuse colour, 0..1 per channel). The loader then sets
    // rotating from "rotating", speed from "speed" (degrees per second), radius from
    // "radius" (units) and axis from "axis".
    UpdateModulePointlight(float constant, float linear, glm::vec3 diffuse, float quadratic);

    // Puts the light at the owner's position and registers it (the registry keeps a pointer to light).
    void start() override;
    void update() override;

    bool rotating = false;
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    float speed = 10.0f;  // degrees per second
    glm::vec3 axis{0.0f};
    float elapsed = 0.0f;
    PointLight light;
};
