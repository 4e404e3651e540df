#include "core/ControlPrompts.h"

#include "core/Config.h"

namespace {

struct Prompt {
    const char* keyboardAndMouse;
    const char* pad;
};

// In PromptAction order. The pad's respawn and quit wait for a hold (Actions.cpp).
constexpr Prompt kPrompts[] = {
    {"W A S D", "the left stick"},
    {"the mouse", "the right stick"},
    {"Space", "A"},
    {"the right mouse button", "LT"},
    {"the left mouse button", "RT"},
    {"R", "Y (held)"},
    {"P", "Start"},
};
static_assert(sizeof kPrompts / sizeof kPrompts[0] == static_cast<int>(PromptAction::Count), "one prompt per action");

// The placeholder starting at `open` (a '{'): its action, and where it ends.
std::optional<PromptAction> placeholderAt(const std::string& text, std::size_t open, std::size_t& close) {
    close = text.find('}', open + 1);
    if (close == std::string::npos) return std::nullopt;
    return promptActionFromName(text.substr(open + 1, close - open - 1));
}

}  // namespace

std::optional<PromptAction> promptActionFromName(const std::string& name) {
    for (int i = 0; i < static_cast<int>(PromptAction::Count); ++i)
        if (name == kPromptActionNames[i]) return static_cast<PromptAction>(i);
    return std::nullopt;
}

const char* promptActionName(PromptAction action) { return kPromptActionNames[static_cast<int>(action)]; }

const char* controlPrompt(PromptAction action, InputDevice device) {
    const Prompt& prompt = kPrompts[static_cast<int>(action)];
    if (device != InputDevice::Pad) return prompt.keyboardAndMouse;
    if (action == PromptAction::Respawn && Config::getInstance().respawn_double_press) return "Y twice";
    return prompt.pad;
}

const char* menuFooterPrompt(InputDevice device, bool changesValues) {
    if (device == InputDevice::Pad)
        return changesValues ? "D-pad: choose and change    A: select    B: back" : "D-pad: choose    A: select    B: back";
    return changesValues ? "Arrows: choose and change    Enter: select    Esc: back"
                         : "Arrows: choose    Enter: select    Esc: back";
}

InputDevice promptDevice() {
    switch (Config::getInstance().prompts) {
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
        if (!action) {
            // The level check reports it; the player reads it as written.
            filled.append(text, at, open + 1 - at);
            at = open + 1;
            continue;
        }
        filled.append(text, at, open - at);
        filled += controlPrompt(*action, device);
        at = close + 1;
    }
    filled.append(text, at, std::string::npos);
    // "{grab}, then {throw}" begins a sentence with "the right mouse button".
    if (!filled.empty() && filled[0] >= 'a' && filled[0] <= 'z') filled[0] = static_cast<char>(filled[0] - 'a' + 'A');
    return filled;
}

std::optional<std::string> firstUnknownPrompt(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '}') return std::string("}");
        if (text[at] != '{') continue;
        std::size_t close = 0;
        if (placeholderAt(text, at, close)) {
            at = close;
            continue;
        }
        if (close == std::string::npos) return text.substr(at);
        return text.substr(at, close + 1 - at);
    }
    return std::nullopt;
}
