/*
 * Converts between the bindings and their text: action settings keys and labels, key and pad input
 * names in both directions, and whole "bind_" values. Names go out as the tables spell them and
 * come back through folded, so case, blanks, underscores and hyphens in a name do not matter.
 * applyBindingLine parses a value into one list per device and hands the lists to Bindings::bind
 * on a copy, so a refused line leaves the caller's bindings as they were.
 */
#include "core/BindingText.h"

#include <cctype>

#include <GLFW/glfw3.h>

#include "core/PressTracker.h"

namespace {

// One code and the text that names it. Both tables below are searched front to back.
struct Named {
    int code;
    const char* name;
};

// The keys whose GLFW code is not simply their letter or digit; the first name of a code is the
// one the game writes.
const Named kKeyNames[] = {
    {GLFW_MOUSE_BUTTON_LEFT, "Left mouse"}, {GLFW_MOUSE_BUTTON_RIGHT, "Right mouse"},
    {GLFW_MOUSE_BUTTON_MIDDLE, "Middle mouse"}, {GLFW_MOUSE_BUTTON_4, "Mouse 4"}, {GLFW_MOUSE_BUTTON_5, "Mouse 5"},
    {GLFW_KEY_SPACE, "Space"}, {GLFW_KEY_APOSTROPHE, "Apostrophe"}, {GLFW_KEY_COMMA, "Comma"},
    {GLFW_KEY_MINUS, "Minus"}, {GLFW_KEY_PERIOD, "Period"}, {GLFW_KEY_SLASH, "Slash"},
    {GLFW_KEY_SEMICOLON, "Semicolon"}, {GLFW_KEY_EQUAL, "Equal"}, {GLFW_KEY_LEFT_BRACKET, "Left Bracket"},
    {GLFW_KEY_BACKSLASH, "Backslash"}, {GLFW_KEY_RIGHT_BRACKET, "Right Bracket"}, {GLFW_KEY_GRAVE_ACCENT, "Grave"},
    {GLFW_KEY_ESCAPE, "Escape"}, {GLFW_KEY_ENTER, "Enter"}, {GLFW_KEY_TAB, "Tab"}, {GLFW_KEY_BACKSPACE, "Backspace"},
    {GLFW_KEY_INSERT, "Insert"}, {GLFW_KEY_DELETE, "Delete"}, {GLFW_KEY_RIGHT, "Right"}, {GLFW_KEY_LEFT, "Left"},
    {GLFW_KEY_DOWN, "Down"}, {GLFW_KEY_UP, "Up"}, {GLFW_KEY_PAGE_UP, "Page Up"}, {GLFW_KEY_PAGE_DOWN, "Page Down"},
    {GLFW_KEY_HOME, "Home"}, {GLFW_KEY_END, "End"}, {GLFW_KEY_CAPS_LOCK, "Caps Lock"},
    {GLFW_KEY_KP_DECIMAL, "Keypad Period"}, {GLFW_KEY_KP_DIVIDE, "Keypad Slash"},
    {GLFW_KEY_KP_MULTIPLY, "Keypad Star"}, {GLFW_KEY_KP_SUBTRACT, "Keypad Minus"}, {GLFW_KEY_KP_ADD, "Keypad Plus"},
    {GLFW_KEY_KP_ENTER, "Keypad Enter"}, {GLFW_KEY_LEFT_SHIFT, "Left Shift"}, {GLFW_KEY_LEFT_CONTROL, "Left Ctrl"},
    {GLFW_KEY_LEFT_ALT, "Left Alt"}, {GLFW_KEY_RIGHT_SHIFT, "Right Shift"}, {GLFW_KEY_RIGHT_CONTROL, "Right Ctrl"},
    {GLFW_KEY_RIGHT_ALT, "Right Alt"},
};

// The pad as an Xbox-style layout names it (GLFW's gamepad API keeps that layout).
const Named kPadNames[] = {
    {GLFW_GAMEPAD_BUTTON_A, "A"}, {GLFW_GAMEPAD_BUTTON_B, "B"}, {GLFW_GAMEPAD_BUTTON_X, "X"},
    {GLFW_GAMEPAD_BUTTON_Y, "Y"}, {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, "LB"}, {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, "RB"},
    {padinput::kLeftTrigger, "LT"}, {padinput::kRightTrigger, "RT"}, {GLFW_GAMEPAD_BUTTON_BACK, "Back"},
    {GLFW_GAMEPAD_BUTTON_START, "Start"}, {GLFW_GAMEPAD_BUTTON_GUIDE, "Guide"},
    {GLFW_GAMEPAD_BUTTON_LEFT_THUMB, "LS"}, {GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, "RS"},
    {GLFW_GAMEPAD_BUTTON_DPAD_UP, "D-pad up"}, {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, "D-pad down"},
    {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, "D-pad left"}, {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, "D-pad right"},
};

// An action's settings key and its label. kActionNames is indexed by the action's number, which
// works because the rebindable actions are the first kRebindable values of Action.
struct ActionNames {
    const char* key;    // after "bind_"
    const char* label;  // on the Controls page
};
const ActionNames kActionNames[Bindings::kRebindable] = {
    {"walk_forward", "Walk forward"}, {"walk_back", "Walk back"}, {"walk_left", "Walk left"},
    {"walk_right", "Walk right"},     {"jump", "Jump"},           {"throw", "Throw / teleport"},
    {"grab", "Grab the ball"},        {"respawn", "Back to checkpoint"},
};

// "Left Shift", "left_shift" and "LEFTSHIFT" are one name.
std::string folded(const std::string& text) {
    // The wanted name and each table name both pass through here, so they compare alike: "Keypad
    // 5" and "keypad_5" both become "keypad5".
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '_' && c != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips leading and trailing whitespace; an all-blank text comes back empty.
std::string trimmed(const std::string& text) {
    size_t first = 0, end = text.size();
    while (first < end && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (end > first && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(first, end - first);
}

// Case-blind only on the text's side: prefix must already be lowercase, as kPadPrefix is, so
// "PAD:A" and "Pad:a" both count as on the pad.
bool startsWithFolded(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string bindingKey(Action action) {
    // Actions past the rebindable ones have no row in kActionNames, so they are turned away before
    // the table is read.
    if (!Bindings::rebindable(action)) return {};
    return std::string(kBindingKeyPrefix) + kActionNames[static_cast<int>(action)].key;
}

// The comparison is exact: unlike input names, the settings key is not folded, so "bind_Jump"
// names no action.
std::optional<Action> actionOfBindingKey(const std::string& key) {
    for (int a = 0; a < Bindings::kRebindable; ++a)
        if (key == bindingKey(static_cast<Action>(a))) return static_cast<Action>(a);
    return std::nullopt;
}

const char* actionLabel(Action action) {
    return Bindings::rebindable(action) ? kActionNames[static_cast<int>(action)].label : "";
}

std::string keyName(int code) {
    // GLFW's codes for letters and digits are their uppercase ASCII characters, so the code is its
    // own name: 74 gives "J".
    if ((code >= GLFW_KEY_A && code <= GLFW_KEY_Z) || (code >= GLFW_KEY_0 && code <= GLFW_KEY_9))
        return std::string(1, static_cast<char>(code));
    // The function keys are consecutive codes: GLFW_KEY_F1 + 11 gives "F12".
    if (code >= GLFW_KEY_F1 && code <= GLFW_KEY_F25) return "F" + std::to_string(code - GLFW_KEY_F1 + 1);
    if (code >= GLFW_KEY_KP_0 && code <= GLFW_KEY_KP_9) return "Keypad " + std::to_string(code - GLFW_KEY_KP_0);
    for (const Named& key : kKeyNames)
        if (key.code == code) return key.name;
    // This is the fallback form that keyFromName reads back.
    return "key " + std::to_string(code);
}

std::optional<int> keyFromName(const std::string& name) {
    const std::string wanted = folded(name);
    // A single letter or digit after folding is its own code once uppercased: "j" gives 74, the
    // same as GLFW_KEY_J.
    if (wanted.size() == 1 && std::isalnum(static_cast<unsigned char>(wanted[0])))
        return std::toupper(static_cast<unsigned char>(wanted[0]));
    // Generated names are matched by generating each candidate and folding it, so "f12" and "F 12"
    // both meet "F12".
    for (int code = GLFW_KEY_F1; code <= GLFW_KEY_F25; ++code)
        if (wanted == folded(keyName(code))) return code;
    for (int code = GLFW_KEY_KP_0; code <= GLFW_KEY_KP_9; ++code)
        if (wanted == folded(keyName(code))) return code;
    for (const Named& key : kKeyNames)
        if (wanted == folded(key.name)) return key.code;
    // "key 161": a key of a layout the table does not name, as the page writes it.
    if (wanted.rfind("key", 0) == 0 && wanted.size() > 3 && wanted.find_first_not_of("0123456789", 3) == std::string::npos)
        return std::stoi(wanted.substr(3, 4));
    return std::nullopt;
}

std::string padInputName(int input) {
    for (const Named& pad : kPadNames)
        if (pad.code == input) return pad.name;
    // Any input outside the table is shown by its number.
    return "pad input " + std::to_string(input);
}

std::optional<int> padInputFromName(const std::string& name) {
    // Full table names are tried first, so "D-pad up" and "dpadup" match here; the loop after that
    // tries the bare directions.
    const std::string wanted = folded(name);
    for (const Named& pad : kPadNames)
        if (wanted == folded(pad.name)) return pad.code;
    // The D-pad's directions without the "D-pad" too: "pad:Up".
    for (const Named& pad : kPadNames)
        if (std::string(pad.name).rfind("D-pad ", 0) == 0 && wanted == folded(pad.name + 6)) return pad.code;
    return std::nullopt;
}

std::string inputsText(const InputList& list, BindDevice device) {
    std::string text;
    // Joined with ", " in the list's order, so the first input, the one prompts name, stays first.
    for (int i = 0; i < list.count; ++i) {
        if (i > 0) text += ", ";
        text += device == BindDevice::Keys ? keyName(list.codes[i]) : padInputName(list.codes[i]);
    }
    return text;
}

std::string bindingValueText(const Bindings& bindings, Action action) {
    // Keys come first and bare, then pad inputs prefixed with "pad:", which is the form
    // applyBindingLine reads. Grab's defaults give its key's name followed by ", pad:LT, pad:RB".
    std::string text = inputsText(bindings.inputs(action, BindDevice::Keys), BindDevice::Keys);
    const InputList& pad = bindings.inputs(action, BindDevice::Pad);
    for (int i = 0; i < pad.count; ++i) text += ", " + std::string(kPadPrefix) + padInputName(pad.codes[i]);
    return text;
}

std::string applyBindingLine(Bindings& bindings, const std::string& key, const std::string& value) {
    const std::optional<Action> action = actionOfBindingKey(key);
    // Error texts start with ": " and complete a message; an empty string means the line was
    // applied.
    if (!action) return ": no such action to bind";
    InputList keys, pad;
    size_t start = 0;
    // The test is <= so that the piece after the last comma, or the whole value when there is no
    // comma, is read too; start then jumps past the end to stop the loop.
    while (start <= value.size()) {
        const size_t comma = value.find(',', start);
        const std::string name = trimmed(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        start = comma == std::string::npos ? value.size() + 1 : comma + 1;
        // Empty pieces are skipped, so "Space,,J" and a trailing comma are accepted.
        if (name.empty()) continue;
        const bool onPad = startsWithFolded(name, kPadPrefix);
        // The first four characters are "pad:" and the rest is a pad input name: "pad:LT" looks up
        // "LT".
        const std::optional<int> code = onPad ? padInputFromName(name.substr(4)) : keyFromName(name);
        if (!code) return std::string(": \"") + name + "\" names no " + (onPad ? "controller button" : "key");
        // A repeated name, or a fifth input on one device, is dropped by InputList::add without an
        // error.
        const BindDevice device = onPad ? BindDevice::Pad : BindDevice::Keys;
        if (!Bindings::bindable(device, *code)) return std::string(": ") + name + " keeps its own meaning and cannot be bound";
        (onPad ? pad : keys).add(*code);
    }
    // A value of only commas or blanks binds nothing.
    if (keys.count == 0 && pad.count == 0) return ": names no key";
    // Work on a copy so that a refusal by the keys' bind leaves bindings untouched.
    Bindings next = bindings;
    if (keys.count > 0 && !next.bind(*action, BindDevice::Keys, keys))
        return ": would leave another action without a key";
    // Every pad code was checked bindable above and the pad list may be empty, so this bind is not
    // refused.
    if (pad.count > 0) next.bind(*action, BindDevice::Pad, pad);
    bindings = next;
    return {};
}
