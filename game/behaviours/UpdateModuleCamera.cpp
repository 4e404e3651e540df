/*
 * Each frame the free-camera key toggles the camera; an inactive camera stops there, leaving the
 * view matrix to the player camera. While active, held keys move the eye along front, right and
 * worldUp by game time. Mouse and stick then turn the angles, and updateCameraVectors rebuilds the
 * basis, the shared view matrix and the frustum planes in that order.
 */
#include "behaviours/UpdateModuleCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "behaviours/MouseLook.h"
#include "core/Actions.h"
#include "core/Config.h"
#include "core/Frustum.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "world/DebugRay.h"

namespace {
constexpr float kSprintFactor = 3.0f;
}  // namespace

// The basis is built before the sensitivity is read; it does not need it. Because active is still
// false, only the frustum planes are written here.
UpdateModuleCamera::UpdateModuleCamera(glm::vec3 position, glm::vec3 worldUp, float yaw, float pitch)
    : position(position), worldUp(worldUp), yaw(yaw), pitch(pitch), input(Input::getInstance()) {
    updateCameraVectors();
    mouseSensitivity = Config::getInstance().mouse_sensitivity;
}

void UpdateModuleCamera::update() {
    if (input.pressed[keys::kFreeCamera]) {
        active = !active;
        // The pointer moved on while the player camera looked: measure from where it is now.
        if (active) firstMouse = true;
    }
    if (!active) return;

    float velocity = moveSpeed;
    if (input.down[keys::kFlyFaster]) velocity *= kSprintFactor;
    // Example: moveSpeed 3 with sprint is 9 units per second, so a 0.016 s frame moves 0.144 per
    // held key. Opposite keys cancel.
    const float step = velocity * GameState::getInstance().deltaTime;
    if (input.down[keys::kWalkForward]) position += front * step;
    if (input.down[keys::kWalkBack]) position -= front * step;
    if (input.down[keys::kWalkLeft]) position -= right * step;
    if (input.down[keys::kWalkRight]) position += right * step;
    if (input.down[keys::kFlyUp]) position += worldUp * step;
    if (input.down[keys::kFlyDown]) position -= worldUp * step;

    applyMouseLook(input, mouseSensitivity, firstMouse, lastCursorX, lastCursorY, cursorDeltaX, cursorDeltaY, yaw,
                   pitch, Config::getInstance().mouse_invert_y);
    const Config& config = Config::getInstance();
    // The stick turns by realDeltaTime, while flight uses deltaTime.
    applyStickLook(Actions::getInstance().look, config.stick_look_speed_x, config.stick_look_speed_y,
                   GameState::getInstance().realDeltaTime, yaw, pitch);
    // Must follow both look calls, so the debug ray below uses this frame's front.
    updateCameraVectors();

    if (input.pressed[keys::kDebugRay]) castDebugRay(position, front, kFreeCameraRayLength, false);
}

void UpdateModuleCamera::updateCameraVectors() {
    const CameraVectors v = cameraVectorsFrom(yaw, pitch, worldUp);
    front = v.front;
    right = v.right;
    up = v.up;
    if (active) GameState::getInstance().view = glm::lookAt(position, position + front, up);
    updateFrustumPlanes(-front, up, right, position);
}
