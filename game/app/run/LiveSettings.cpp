/*
 * Carries setting changes made while the game runs to the systems that copied them: the cameras'
 * sensitivity, the projection, the sound volumes, the window and the swap interval. applySetting
 * picks the action by key. Keys the game reads every frame need no action and return true. Any
 * other unhandled key returns false, so the caller can tell the player it waits for the next
 * start.
 */
#include "app/run/LiveSettings.h"

#include <cmath>

#include <GLFW/glfw3.h>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModuleCamera.h"
#include "behaviours/UpdateModulePlayerCamera.h"
#include "core/Config.h"
#include "core/Frustum.h"
#include "core/ProgramState.h"
#include "world/GameObject.h"

void refreshCameras(const std::vector<GameObject*>& objects, bool retakeCursor) {
    const float sensitivity = Config::getInstance().mouse_sensitivity;
    // Each object is tested as UpdateModuleCamera first, then as UpdateModulePlayerCamera; other
    // modules are left alone.
    for (GameObject* object : objects) {
        if (auto* camera = dynamic_cast<UpdateModuleCamera*>(object->module)) {
            camera->mouseSensitivity = sensitivity;
            if (retakeCursor) camera->firstMouse = true;
        } else if (auto* playerCamera = dynamic_cast<UpdateModulePlayerCamera*>(object->module)) {
            playerCamera->mouseSensitivity = sensitivity;
            if (retakeCursor) playerCamera->firstMouse = true;
        }
    }
}

void applyFieldOfView() {
    const Config& config = Config::getInstance();
    const double degrees = config.field_of_view;
    // Converts degrees to radians (90 becomes about 1.5708) before setupCamera rebuilds the
    // projection for the configured screen size.
    cameraConstants.cameraFov = static_cast<float>(degrees * 3.14159265358979323846 / 180.0);
    setupCamera(config.screen_width, config.screen_height);
}

void releasePointer() {
    // Both pointer calls do nothing while mainWindow is null.
    if (mainWindow) glfwSetInputMode(mainWindow, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
}

void capturePointer() {
    if (mainWindow) glfwSetInputMode(mainWindow, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
}

namespace {

// Windowed and exclusive full screen keep the window's size, so the render targets
// still fit; borderless takes the monitor's size and waits for the next start.
bool applyWindowMode() {
    const Config& config = Config::getInstance();
    // Borderless is not applied here and returns false, so it counts from the next start.
    if (config.fullscreen && config.fullscreen_borderless) return false;
    // Without a window there is nothing to move, and the setting still counts as applied.
    if (!mainWindow) return true;
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    if (config.fullscreen && primary) {
        glfwSetWindowMonitor(mainWindow, primary, 0, 0, config.screen_width, config.screen_height, config.refresh_rate);
    } else {
        const GLFWvidmode* mode = primary ? glfwGetVideoMode(primary) : nullptr;
        // The window goes to the right edge of the primary monitor, 50 pixels from the top. For
        // example, a 1920-wide monitor and a 1280-wide window give x = 640; without a video mode,
        // x is 0.
        const int x = mode ? mode->width - config.screen_width : 0;
        glfwSetWindowMonitor(mainWindow, nullptr, x, 50, config.screen_width, config.screen_height, GLFW_DONT_CARE);
    }
    return true;
}

bool readEveryFrame(const std::string& key) {
    // Matches any key starting with "bind_".
    if (key.rfind("bind_", 0) == 0) return true;  // the actions read the bindings every frame
    for (const char* live : {"aim_mark", "show_timer", "mouse_invert_y", "stick_invert_y", "jump_grace", "game_speed", "text_size",
                             "reduce_flashing", "prompts", "respawn_double_press", "ghost"})
        if (key == live) return true;
    return false;
}
}  // namespace

bool applySetting(const std::string& key) {
    if (key == "mouse_sensitivity") refreshCameras(objects, false);
    else if (key == "field_of_view") applyFieldOfView();
    else if (key == "music_volume" || key == "effects_volume") applySoundVolumes();
    else if (key == "fullscreen") return applyWindowMode();
    else if (key == "vsync") glfwSwapInterval(Config::getInstance().vsync ? 1 : 0);
    // these are read every frame; anything else counts from the next start
    else if (!readEveryFrame(key)) return false;
    return true;
}
