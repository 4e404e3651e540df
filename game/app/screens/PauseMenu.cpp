#include "app/screens/PauseMenu.h"

#include <algorithm>

#include <GLFW/glfw3.h>

#include "app/run/LevelRun.h"
#include "app/run/LiveSettings.h"
#include "app/run/PlayerSettings.h"
#include "core/Actions.h"
#include "core/Config.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "core/Logging.h"
#include "render/ScreenOverlay.h"

namespace {

enum class Screen { Pause, Settings };
Screen screen = Screen::Pause;
int selectedItem = 0;
int32_t lastPointerX = 0, lastPointerY = 0;
PadState lastPad;  // the pad as the previous frame's menus saw it: only new presses count
std::string note;
std::vector<std::string> changedKeys;  // what the player changed in this run, for the file
bool focusWatched = false;
bool focusLostReported = false;
bool wasFocused = false;

enum PauseItem { kResume, kRestart, kSettings, kQuit };

void onFocus(GLFWwindow*, int focused) {
    if (!focused) focusLostReported = true;
}

// Polled as well as reported: leaving full screen does not always send the callback.
// A reported loss counts only when the window is still without the focus at the poll:
// X reports passing losses too (capturing the pointer at start-up sends one).
bool focusJustLost(GLFWwindow* window) {
    if (!focusWatched) return false;
    const bool focused = glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0;
    const bool lost = (wasFocused || focusLostReported) && !focused;
    focusLostReported = false;
    wasFocused = focused;
    return lost;
}

void pause() {
    screen = Screen::Pause;
    selectedItem = 0;
    note.clear();
    const Input& input = Input::getInstance();
    lastPointerX = input.cursorX;
    lastPointerY = input.cursorY;
    setLevelRunPaused(true);
}

// The keys and clicks that worked the menu stay out of the level; pressed is the one
// the level should see (R for Restart level), or -1.
void resume(int pressed = -1) {
    Input& input = Input::getInstance();
    input.clearEdges();
    if (pressed >= 0) input.pressed[pressed] = 1;
    setLevelRunPaused(false);
}

void remember(const std::string& key) {
    if (std::find(changedKeys.begin(), changedKeys.end(), key) == changedKeys.end()) changedKeys.push_back(key);
}

void settingChanged(const std::string& key, const std::string& label) {
    remember(key);
    const bool now = applySetting(key);
    std::string error;
    if (!savePlayerSettings(changedKeys, error)) {
        note = "not saved: " + error;
        mainLogger().error("the settings could not be saved: {}", error);
        return;
    }
    note = now ? std::string() : label + ": " + kRestartNote;
    mainLogger().info("setting {} = {}{}", key, Config::getInstance().valueText(key), now ? "" : " (next start)");
}

void toggleBorderless() {
    Config& config = Config::getInstance();
    const bool borderless = config.fullscreen && config.fullscreen_borderless;
    config.parseLine(borderless ? "fullscreen = false" : "fullscreen = borderless");
    settingChanged("fullscreen", "Full screen");
}

void runPauseScreen(const MenuResult& result) {
    Input& input = Input::getInstance();
    if (result.outcome == MenuOutcome::ClickedOutside) return resume();
    if (result.outcome != MenuOutcome::Activated) return;
    switch (result.item) {
        case kResume: return resume();
        case kRestart: return resume(keys::kRespawn);
        case kSettings:
            screen = Screen::Settings;
            selectedItem = 0;
            note.clear();
            return;
        case kQuit: input.pressed[keys::kQuit] = 1; return;  // the exit check ends the run as Escape does
        default: return;
    }
}

void runSettingsScreen(const MenuResult& result) {
    const std::vector<MenuItem>& items = settingsMenuItems();
    const bool backItem = result.outcome == MenuOutcome::Activated && result.item == static_cast<int>(items.size()) - 1;
    if (result.outcome == MenuOutcome::Back || backItem) {
        // Escape means "back" here, not "quit".
        Input::getInstance().pressed[keys::kQuit] = 0;
        screen = Screen::Pause;
        selectedItem = kSettings;
        note.clear();
        return;
    }
    if (result.outcome == MenuOutcome::Changed) {
        const MenuItem& item = items[static_cast<size_t>(result.item)];
        settingChanged(item.setting, item.label);
    }
}

const std::vector<MenuItem>& currentItems() {
    return screen == Screen::Pause ? pauseMenuItems() : settingsMenuItems();
}

}  // namespace

const std::vector<MenuItem>& pauseMenuItems() {
    static const std::vector<MenuItem> items = {
        {"Resume"}, {"Restart level"}, {"Settings"}, {"Quit"},
    };
    return items;
}

const std::vector<MenuItem>& settingsMenuItems() {
    using K = MenuItemKind;
    static const std::vector<MenuItem> items = {
        {"Mouse sensitivity", K::Range, "mouse_sensitivity", 0.01, 1.0, 0.01},
        {"Field of view", K::Range, "field_of_view", 50, 90, 5, "\u00B0"},
        {"Music volume", K::Range, "music_volume", 0, 100, 10, "%"},
        {"Effects volume", K::Range, "effects_volume", 0, 100, 10, "%"},
        {"Full screen", K::Choice, "fullscreen", 0, 0, 0, "",
         {{"false", "windowed"}, {"borderless", "borderless"}, {"true", "exclusive"}}},
        {"Render scale", K::Choice, "render_scale", 0, 0, 0, "",
         {{"auto", "auto"}, {"1", "1"}, {"0.9", "0.9"}, {"0.8", "0.8"}, {"0.7", "0.7"}, {"0.6", "0.6"},
          {"0.5", "0.5"}, {"0.42", "0.42"}, {"0.35", "0.35"}, {"0.3", "0.3"}, {"0.25", "0.25"}}},
        {"Target frame rate", K::Range, "target_fps", 10, 300, 5, " fps"},
        {"Aiming mark", K::Toggle, "aim_mark"},
        {"Vertical sync", K::Toggle, "vsync"},
        {"Invert mouse look", K::Toggle, "mouse_invert_y"},
        {"Invert stick look", K::Toggle, "stick_invert_y"},
        {"Back"},
    };
    return items;
}

void togglePauseMenu() {
    if (levelRunPaused())
        resume();
    else
        pause();
}

void watchWindowFocus(GLFWwindow* window) {
    focusWatched = true;
    wasFocused = glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0;
    glfwSetWindowFocusCallback(window, onFocus);
}

void runPauseControls(GLFWwindow* window) {
    Input& input = Input::getInstance();
    const PadState padBefore = lastPad;
    lastPad = input.pad;
    const bool startPressed = input.pad.connected && input.pad.buttons[GLFW_GAMEPAD_BUTTON_START] &&
                              !(padBefore.connected && padBefore.buttons[GLFW_GAMEPAD_BUTTON_START]);
    const MenuInput padInput = menuInputFromPad(input.pad, padBefore);
    // What the pad did for the menus (A resuming, say) must not reach the level as well:
    // the actions take the buttons held now as held before.
    if (startPressed || (levelRunPaused() && anyMenuPress(padInput))) Actions::getInstance().holdPadPresses(input.pad);
    const bool altHeld = input.down[GLFW_KEY_LEFT_ALT] || input.down[GLFW_KEY_RIGHT_ALT];
    if (input.pressed[keys::kFullScreenToggle] && altHeld) {
        input.pressed[keys::kFullScreenToggle] = 0;
        toggleBorderless();
    }
    const bool focusLost = focusJustLost(window);
    if (input.pressed[keys::kPause] || startPressed) {
        input.pressed[keys::kPause] = 0;
        return togglePauseMenu();
    }
    if (!levelRunPaused()) {
        if (focusLost) pause();
        return;
    }

    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    const std::vector<MenuItem>& items = currentItems();
    const MenuInput menuInput =
        combinedMenuInput(menuInputFromKeyboardAndMouse(input, lastPointerX, lastPointerY), padInput);
    const MenuResult result = navigateMenu(items, selectedItem, menuInput, menuLayout(width, height, items.size()));
    if (screen == Screen::Pause)
        runPauseScreen(result);
    else
        runSettingsScreen(result);
}

void drawPauseScreen(ScreenOverlay& overlay) {
    if (!levelRunPaused()) return;
    overlay.fillScreen(glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    const std::vector<MenuItem>& items = currentItems();
    drawMenu(overlay, screen == Screen::Pause ? kPausedTitle : kSettingsTitle, items, selectedItem,
             menuLayout(overlay.width, overlay.height, items.size()), note);
}
