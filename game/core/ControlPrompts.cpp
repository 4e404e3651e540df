/*
 * Turns action names in a hint's text into the controls the player presses, read from the current
 * bindings of the config singleton. placeholderAt finds a brace pair and maps its inner text to a
 * prompt action. fillPrompts replaces each known placeholder with controlPrompt's text for the
 * device, and firstUnknownPrompt uses the same matcher to report the first brace it cannot
 * resolve. controlPrompt answers walk, look and pause by itself, and jump, grab, throw and respawn
 * from the first key or pad input bound to the matching action.
 */
#include "core/ControlPrompts.h"

#include <GLFW/glfw3.h>

#include "core/BindingText.h"
#include "core/Config.h"

namespace {

// What the player presses for an action on the pad, where no binding says it: the sticks.
constexpr const char* kWalkStick = "the left stick";
constexpr const char* kLookStick = "the right stick";
constexpr const char* kMouse = "the mouse";
constexpr const char* kPauseKey = "P";
constexpr const char* kPauseButton = "Start";

// The first key bound to the action, as a sentence names it.
std::string firstKey(const Bindings& bindings, Action action) {
    // Only the first input in the list is named; an action with none shows "?".
    const InputList& list = bindings.inputs(action, BindDevice::Keys);
    if (list.count == 0) return "?";
    const int code = list.codes[0];
    // Mouse buttons are kept in the key list, so they are tested before the code is named as a
    // key.
    if (code == GLFW_MOUSE_BUTTON_LEFT) return "the left mouse button";
    if (code == GLFW_MOUSE_BUTTON_RIGHT) return "the right mouse button";
    if (code == GLFW_MOUSE_BUTTON_MIDDLE) return "the middle mouse button";
    return keyName(code);
}

std::string firstPadInput(const Bindings& bindings, Action action) {
    const InputList& list = bindings.inputs(action, BindDevice::Pad);
    return list.count == 0 ? std::string("?") : padInputName(list.codes[0]);
}

// Only the four actions of kPromptedActions are looked up here; every other action maps to Walk,
// which controlPrompt answers before it reaches this table.
PromptAction promptOf(Action action) {
    switch (action) {
        case Action::Jump: return PromptAction::Jump;
        case Action::Grab: return PromptAction::Grab;
        case Action::Throw: return PromptAction::Throw;
        case Action::Respawn: return PromptAction::Respawn;
        default: return PromptAction::Walk;
    }
}
constexpr Action kPromptedActions[] = {Action::Jump, Action::Grab, Action::Throw, Action::Respawn};

// The placeholder starting at `open` (a '{'): its action, and where it ends.
std::optional<PromptAction> placeholderAt(const std::string& text, std::size_t open, std::size_t& close) {
    // close is npos when no '}' follows; firstUnknownPrompt reads that as an unclosed brace.
    close = text.find('}', open + 1);
    if (close == std::string::npos) return std::nullopt;
    // Example: "{jump}" at 0 gives close 5 and the name "jump"; "{jmp}" gives close 4 and no
    // action.
    return promptActionFromName(text.substr(open + 1, close - open - 1));
}

}  // namespace

std::optional<PromptAction> promptActionFromName(const std::string& name) {
    for (int i = 0; i < static_cast<int>(PromptAction::Count); ++i)
        if (name == kPromptActionNames[i]) return static_cast<PromptAction>(i);
    return std::nullopt;
}

const char* promptActionName(PromptAction action) { return kPromptActionNames[static_cast<int>(action)]; }

std::string controlPrompt(PromptAction action, InputDevice device) {
    const SettingValues& config = Config::getInstance();
    const Bindings& bindings = config.bindings;
    const bool pad = device == InputDevice::Pad;
    switch (action) {
        case PromptAction::Walk: {
            if (pad) return kWalkStick;
            // In the order players know them: W A S D.
            std::string keys;
            // An unbound direction adds "?" in its place.
            for (Action walk : {Action::WalkForward, Action::WalkLeft, Action::WalkBack, Action::WalkRight})
                keys += (keys.empty() ? "" : " ") + firstKey(bindings, walk);
            return keys;
        }
        case PromptAction::Look: return pad ? kLookStick : kMouse;
        case PromptAction::Pause: return pad ? kPauseButton : kPauseKey;
        default: break;
    }
    // Looks for the prompted action that maps to the requested prompt; Count, or any prompt with
    // no match, falls through to "?".
    for (Action bound : kPromptedActions) {
        if (promptOf(bound) != action) continue;
        if (!pad) return firstKey(bindings, bound);
        // The pad's respawn waits for a hold or a second press (Actions.cpp).
        if (bound == Action::Respawn)
            return firstPadInput(bindings, bound) + (config.respawn_double_press ? " twice" : " (held)");
        return firstPadInput(bindings, bound);
    }
    return "?";
}

const char* menuFooterPrompt(InputDevice device, bool changesValues) {
    if (device == InputDevice::Pad)
        return changesValues ? "D-pad: choose and change    A: select    B: back" : "D-pad: choose    A: select    B: back";
    return changesValues ? "Arrows: choose and change    Enter: select    Esc: back"
                         : "Arrows: choose    Enter: select    Esc: back";
}

InputDevice promptDevice() {
    switch (Config::getInstance().prompts) {
        // A fixed setting overrides the device; any other value follows the device Actions
        // currently holds.
        case SettingValues::kPromptsKeyboard: return InputDevice::KeyboardAndMouse;
        case SettingValues::kPromptsController: return InputDevice::Pad;
        default: return Actions::getInstance().current;
    }
}

std::string fillPrompts(const std::string& text, InputDevice device) {
    std::string filled;
    filled.reserve(text.size() + 16);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string::npos) break;
        std::size_t close = 0;
        const std::optional<PromptAction> action = placeholderAt(text, open, close);
        // An unknown name copies the text up to and including its '{' and resumes after it, so the
        // name and its '}' come through as written.
        if (!action) {
            // The level check reports it; the player reads it as written.
            filled.append(text, at, open + 1 - at);
            at = open + 1;
            continue;
        }
        // The text before the brace is copied, the control replaces the whole "{...}", and
        // scanning resumes after the '}'.
        filled.append(text, at, open - at);
        filled += controlPrompt(*action, device);
        at = close + 1;
    }
    // Whatever follows the last placeholder, or the whole text when there is none.
    filled.append(text, at, std::string::npos);
    // "{grab}, then {throw}" begins a sentence with "the right mouse button".
    if (!filled.empty() && filled[0] >= 'a' && filled[0] <= 'z') filled[0] = static_cast<char>(filled[0] - 'a' + 'A');
    return filled;
}

std::optional<std::string> firstUnknownPrompt(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A '}' reached here lies outside any known placeholder, because known ones are skipped
        // whole, so it is reported on its own.
        if (text[at] == '}') return std::string("}");
        if (text[at] != '{') continue;
        std::size_t close = 0;
        if (placeholderAt(text, at, close)) {
            // Jumps to the '}'; the loop's increment then moves past it.
            at = close;
            continue;
        }
        // Unclosed brace: the rest of the text from the brace. Example: "press {jmp} now" gives
        // "{jmp}", and "press {jump" gives "{jump".
        if (close == std::string::npos) return text.substr(at);
        return text.substr(at, close + 1 - at);
    }
    return std::nullopt;
}
