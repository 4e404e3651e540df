// Mouse look shared by the free camera and the player camera: cursor motion
// turns yaw and pitch (degrees), and the three camera vectors follow from them.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

class Input;

inline constexpr float kMaxPitch = 89.0f;  // degrees; looking straight up or down would flip the view


// Turns yaw and pitch by the cursor motion since the last sample (degrees per
// pixel = mouseSensitivity) and clamps pitch to +-89. While firstMouse is set the
// sample only becomes the reference: the first cursor report of a level says where
// the pointer happens to be, not how far it moved. Before the window system has
// reported the cursor at all nothing turns. Returns whether the view turned.
// With invertY a move forward (up the screen) looks down.
bool applyMouseLook(const Input& input, float mouseSensitivity, bool& firstMouse, int32_t& lastCursorX,
                    int32_t& lastCursorY, float& cursorDeltaX, float& cursorDeltaY, float& yaw, float& pitch,
                    bool invertY = false);

// Turns yaw and pitch by a look stick: rate is the share of the full turn speed (x to the
// right, y upwards, length at most 1), speeds are degrees per second at full tilt. Scaled
// by the frame time, so the view turns the same angle per second at any frame rate.
// Returns whether the view turned.
bool applyStickLook(glm::vec2 rate, float degreesPerSecondX, float degreesPerSecondY, float deltaTime, float& yaw,
                    float& pitch);

struct CameraVectors {
    glm::vec3 front;
    glm::vec3 right;
    glm::vec3 up;
};

CameraVectors cameraVectorsFrom(float yaw, float pitch, const glm::vec3& worldUp);
