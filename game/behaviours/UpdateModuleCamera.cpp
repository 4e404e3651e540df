#include "behaviours/UpdateModuleCamera.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "behaviours/MouseLook.h"
#include "core/Config.h"
#include "core/Frustum.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "world/DebugRay.h"

namespace {
constexpr float kSprintFactor = 3.0f;
constexpr int kDebugRayButton = GLFW_MOUSE_BUTTON_LEFT;
}  // namespace

UpdateModuleCamera::UpdateModuleCamera(glm::vec3 position, glm::vec3 worldUp, float yaw, float pitch)
    : position(position), worldUp(worldUp), yaw(yaw), pitch(pitch), input(Input::getInstance()) {
    updateCameraVectors();
    mouseSensitivity = Config::getInstance().mouse_sensitivity;
}

void UpdateModuleCamera::update() {
    if (input.pressed[GLFW_KEY_F10]) active = !active;
    if (!active) return;

    float velocity = moveSpeed;
    if (input.down[GLFW_KEY_LEFT_SHIFT]) velocity *= kSprintFactor;
    const float step = velocity * GameState::getInstance().deltaTime;
    if (input.down[GLFW_KEY_W]) position += front * step;
    if (input.down[GLFW_KEY_S]) position -= front * step;
    if (input.down[GLFW_KEY_A]) position -= right * step;
    if (input.down[GLFW_KEY_D]) position += right * step;
    if (input.down[GLFW_KEY_E]) position += worldUp * step;
    if (input.down[GLFW_KEY_Q]) position -= worldUp * step;

    if (!applyMouseLook(input, mouseSensitivity, firstMouse, lastCursorX, lastCursorY, cursorDeltaX, cursorDeltaY,
                        yaw, pitch)) {
        return;
    }
    updateCameraVectors();

    if (input.pressed[kDebugRayButton]) castDebugRay(position, front, kFreeCameraRayLength, false);
}

void UpdateModuleCamera::updateCameraVectors() {
    const CameraVectors v = cameraVectorsFrom(yaw, pitch, worldUp);
    front = v.front;
    right = v.right;
    up = v.up;
    if (active) GameState::getInstance().view = glm::lookAt(position, position + front, up);
    updateFrustumPlanes(-front, up, right, position);
}
