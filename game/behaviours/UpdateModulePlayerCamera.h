// The first-person camera of the object "playercamera": rides on the player
// at a fixed offset, turns with the mouse, writes the view while active and
// gives the player controller its heading and the ball its hand position.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "behaviours/UpdateModule.h"

class ModelImported;

class UpdateModulePlayerCamera : public UpdateModule {
public:
    // No level parameters. The rig places the object at (0, 0.55, 0) over the player
    // at the origin, so the eye sits 0.55 units above the player's centre.
    UpdateModulePlayerCamera() = default;

    // Reads the mouse sensitivity (degrees per pixel) and hides the owner's model.
    void start() override;
    void update() override;
    // Called by the player controller's start: remembers the player and the offset to it.
    void attachTo(GameObject* player);
    void updateCameraVectors();

    // target position + offset
    glm::vec3 eye() const;

    GameObject* target = nullptr;
    glm::vec3 offset{0.0f};
    bool active = true;
    glm::vec3 front{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 right{0.0f};
    glm::vec3 worldUp{0.0f, 1.0f, 0.0f};
    float yaw = -90.0f;  // degrees; the controller walks relative to it
    float pitch = 0.0f;  // degrees, kept within +-89
    float mouseSensitivity = 0.0f;
    int32_t lastCursorX = 0;
    int32_t lastCursorY = 0;
    float cursorDeltaX = 0.0f;
    float cursorDeltaY = 0.0f;
    bool firstMouse = true;
    ModelImported* hiddenModel = nullptr;
};

inline constexpr const char* kCameraOffsetLog = "camera offset: ";
