// The Controls page of the settings screen: a row per rebindable action with its keys and
// the pad's buttons, "Reset keyboard to defaults", "Reset controller to defaults" and Back.
// Choosing an action's row waits for the new key or button (Escape, the pad's B or Start
// cancel); one that another action had is swapped, and the page says so. The page changes
// Config's bindings itself; PauseMenu shows it and hands on which bindings changed, and
// the level run saves them. The menus' own keys and buttons work whatever is bound.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/screens/MenuList.h"
#include "core/Bindings.h"

class Input;

inline constexpr const char* kControlsTitle = "Controls";
inline constexpr const char* kResetKeyboardRow = "Reset keyboard to defaults";
inline constexpr const char* kResetControllerRow = "Reset controller to defaults";

class ControlsPage {
public:
    // What a frame on the page did.
    struct Outcome {
        bool back = false;     // leave the page
        uint32_t changed = 0;  // a bit per action whose binding changed (1 << action)
    };

    // The rows as they read now ("Jump: Space  ·  A").
    const std::vector<MenuItem>& items() const;
    bool capturing() const { return waitingFor >= 0; }
    // The menu's result on a frame that is not capturing.
    Outcome choose(const MenuResult& result);
    // A frame while capturing: the first key, mouse button or pad button pressed binds it. The
    // frame's key edges are spent here: no key pressed for the page acts in the game as well.
    Outcome capture(Input& input, const PadPresses& pad);
    // The line under the rows: what to press, what changed, what was refused.
    const std::string& note() const { return message; }
    void open();

private:
    Outcome bound(Action action, BindDevice device, const std::string& name, uint32_t changed);

    int waitingFor = -1;  // the action whose new control is awaited
    std::string message;
    // Rebuilt by items() from the bindings in use (the rows point into labels).
    mutable std::vector<std::string> labels;
    mutable std::vector<MenuItem> rows;
};
