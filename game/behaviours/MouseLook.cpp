/*
 * Turns cursor motion and look-stick input into yaw and pitch in degrees, both clamped so pitch
 * stays within ±kMaxPitch, and converts those angles into front, right and up vectors. The caller
 * owns all state (cursor reference, first-sample flag, angles) and passes it by reference each
 * frame, then rebuilds its vectors from the updated angles.
 */
#include "behaviours/MouseLook.h"

#include <cmath>

#include "core/Input.h"

bool applyMouseLook(const Input& input, float mouseSensitivity, bool& firstMouse, int32_t& lastCursorX,
                    int32_t& lastCursorY, float& cursorDeltaX, float& cursorDeltaY, float& yaw, float& pitch,
                    bool invertY) {
    // Zeroed before any early return, so a frame with no turn reports 0 rather than the previous
    // frame's motion.
    cursorDeltaX = 0.0f;
    cursorDeltaY = 0.0f;
    if (!input.cursorReported) return false;
    if (firstMouse) {
        lastCursorX = input.cursorX;
        lastCursorY = input.cursorY;
        firstMouse = false;
        return false;
    }
    // Example: the cursor moves from x 400 to 410 with sensitivity 0.1, which adds 1 degree of
    // yaw.
    cursorDeltaX = static_cast<float>(input.cursorX - lastCursorX) * mouseSensitivity;
    // Screen y grows downwards, pitch grows upwards.
    cursorDeltaY = static_cast<float>(lastCursorY - input.cursorY) * mouseSensitivity;
    if (invertY) cursorDeltaY = -cursorDeltaY;
    lastCursorX = input.cursorX;
    lastCursorY = input.cursorY;

    yaw += cursorDeltaX;
    pitch += cursorDeltaY;
    // Clamped after adding: pitch 88 plus a 3 degree move ends at 89.
    if (pitch > kMaxPitch) pitch = kMaxPitch;
    if (pitch < -kMaxPitch) pitch = -kMaxPitch;
    return true;
}

bool applyStickLook(glm::vec2 rate, float degreesPerSecondX, float degreesPerSecondY, float deltaTime, float& yaw,
                    float& pitch) {
    // The negated comparison also rejects a NaN frame time, leaving the angles untouched.
    if (rate == glm::vec2(0.0f) || !(deltaTime > 0.0f)) return false;
    yaw += rate.x * degreesPerSecondX * deltaTime;
    pitch += rate.y * degreesPerSecondY * deltaTime;
    if (pitch > kMaxPitch) pitch = kMaxPitch;
    if (pitch < -kMaxPitch) pitch = -kMaxPitch;
    return true;
}

CameraVectors cameraVectorsFrom(float yaw, float pitch, const glm::vec3& worldUp) {
    const float yawRad = glm::radians(yaw);
    const float pitchRad = glm::radians(pitch);
    CameraVectors v;
    // Yaw 0 and pitch 0 give front (1, 0, 0); the default yaw -90 gives (0, 0, -1).
    v.front = glm::normalize(glm::vec3(std::cos(yawRad) * std::cos(pitchRad), std::sin(pitchRad),
                                       std::sin(yawRad) * std::cos(pitchRad)));
    // With worldUp (0, 1, 0), the pitch clamp keeps front off the up axis, so this cross product
    // stays non-zero before it is normalized.
    v.right = glm::normalize(glm::cross(v.front, worldUp));
    v.up = glm::normalize(glm::cross(v.right, v.front));
    return v;
}
