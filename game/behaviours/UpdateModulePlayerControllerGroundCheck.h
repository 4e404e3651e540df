// The player's ground sensor, object "playergroundcheck": a body without
// contact response that follows the player just below its feet and counts
// what it touches. The controller jumps and stops falling on its count.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "behaviours/UpdateModule.h"

class UpdateModulePlayerControllerGroundCheck : public UpdateModule {
public:
    // No level parameters. The rig's object: a cylinder with half extents
    // (0.39, 0.3, 0.39) at (0, 0.9, 0), mass 99999, so with the player at the
    // origin the sensor rides 0.9 units below the player's centre.
    UpdateModulePlayerControllerGroundCheck() = default;

    // Turns the owner's body into a sensor: never sleeps, pushes nothing, no gravity.
    void start() override;
    // Moves the sensor to the player's position minus the offset.
    void update() override;
    void onCollisionEnter(GameObject* partner) override;
    void onCollisionExit(GameObject* partner) override;
    // Called by the player controller's start: remembers the player and the offset to it.
    void attachTo(GameObject* player);

    glm::vec3 offset{0.0f};
    GameObject* target = nullptr;
    int32_t groundContacts = 0;  // partners touching the sensor, the player's own things not counted
    uint32_t lastGroundFrame = 1; // frame of the last contact begun with ground other than the plane
};

inline constexpr const char* kGroundCheckOffsetLog = "ground check offset: ";
