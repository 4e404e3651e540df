// The free-flying debug camera of the object "camera": mouse look, WASD/E/Q
// flight (Left Shift triples the speed), F10 hands the view over to and from
// the player camera, and a left click casts a debug ray.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "behaviours/UpdateModule.h"

class Input;

class UpdateModuleCamera : public UpdateModule {
public:
    // Built by the player rig with position (0, 0, 6), world up (0, 1, 0), yaw -90, pitch 0.
    // position: eye in world units; worldUp: reference up; yaw, pitch: degrees.
    // Starts inactive; the mouse sensitivity comes from the settings.
    UpdateModuleCamera(glm::vec3 position, glm::vec3 worldUp, float yaw, float pitch);

    void start() override {}
    void update() override;
    // Rebuilds front, right and up from the angles; while active also the view. Always the frustum planes.
    void updateCameraVectors();

    glm::vec3 position;
    glm::vec3 front{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f};
    glm::vec3 right{0.0f};
    glm::vec3 worldUp;
    float yaw;
    float pitch;
    float moveSpeed = 3.0f;  // units per second, x3 with Left Shift
    float mouseSensitivity;  // degrees per pixel
    bool active = false;
    Input& input;
    int32_t lastCursorX = 0;
    int32_t lastCursorY = 0;
    float cursorDeltaX = 0.0f;
    float cursorDeltaY = 0.0f;
    bool firstMouse = true;
};
