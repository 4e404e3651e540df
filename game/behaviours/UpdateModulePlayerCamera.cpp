/*
 * Places its owner at the player plus a fixed offset every frame. While active, it turns yaw and
 * pitch from the mouse and the stick, rebuilds front, right and up, and writes the shared view
 * matrix. attachTo must have run before update, since eye reads the target. A key toggles active,
 * and turning it on updates the target's module at once, so the player is moved to where the view
 * last looked.
 */
#include "behaviours/UpdateModulePlayerCamera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>
#include <spdlog/spdlog.h>

#include "behaviours/MouseLook.h"
#include "core/Actions.h"
#include "core/Config.h"
#include "core/Frustum.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "world/DebugRay.h"
#include "world/GameObject.h"
#include "world/Transform.h"

void UpdateModulePlayerCamera::start() {
    hiddenModel = owner->model;
    mouseSensitivity = Config::getInstance().mouse_sensitivity;
    owner->model = nullptr;  // a camera is never drawn
}

void UpdateModulePlayerCamera::attachTo(GameObject* player) {
    target = player;
    offset = owner->transform->position() - player->transform->position();
    logger->debug("{}{}", kCameraOffsetLog, glm::to_string(offset));
}

glm::vec3 UpdateModulePlayerCamera::eye() const {
    return target->transform->position() + offset;
}

void UpdateModulePlayerCamera::update() {
    Input& input = Input::getInstance();
    // Done even when inactive, so the object keeps following the player.
    owner->transform->modelMatrix = glm::translate(glm::mat4(1.0f), eye());

    if (input.pressed[keys::kFreeCamera]) {
        active = !active;
        // The pointer moved on while the free camera looked: measure from where it is now.
        if (active) firstMouse = true;
        // The controller moves the player to where the free camera was, right now.
        if (active && target->module) target->module->update();
    }
    // While inactive, it neither turns nor writes the view.
    if (!active) return;

    applyMouseLook(input, mouseSensitivity, firstMouse, lastCursorX, lastCursorY, cursorDeltaX, cursorDeltaY, yaw,
                   pitch, Config::getInstance().mouse_invert_y);
    const Config& config = Config::getInstance();
    applyStickLook(Actions::getInstance().look, config.stick_look_speed_x, config.stick_look_speed_y,
                   GameState::getInstance().realDeltaTime, yaw, pitch);
    updateCameraVectors();
    const glm::vec3 eyePosition = eye();
    GameState::getInstance().view = glm::lookAt(eyePosition, eyePosition + front, up);

    if (input.pressed[keys::kDebugRay]) castDebugRay(eyePosition, front, kPlayerCameraRayLength, true);
}

void UpdateModulePlayerCamera::updateCameraVectors() {
    const CameraVectors v = cameraVectorsFrom(yaw, pitch, worldUp);
    front = v.front;
    right = v.right;
    up = v.up;
    // Rebuilt right after the vectors change, so the planes match this frame's view.
    updateFrustumPlanes(-front, up, right, eye());
}
