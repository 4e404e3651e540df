/*
 * Runs the controls page of the menu: a row for each rebindable action showing its keyboard and
 * controller inputs, two reset rows and Back. choose handles a menu pick, and a picked action row
 * sets waitingFor. While it is set, capture reads the next key, mouse button or pad button and
 * binds it, and bound reports any action whose control was swapped away. Each outcome tells the
 * caller whether the bindings changed.
 */
#include "app/screens/ControlsPage.h"

#include <GLFW/glfw3.h>

#include "core/BindingText.h"
#include "core/Bindings.h"
#include "core/Config.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "core/PressTracker.h"

namespace {
constexpr const char* kBackRow = "Back";
constexpr const char* kNotChanged = "Not changed";
// Row indices after the rebindable actions, in the order items() lists them.
constexpr int kResetKeyboardIndex = Bindings::kRebindable;
constexpr int kResetControllerIndex = Bindings::kRebindable + 1;
constexpr int kBackIndex = Bindings::kRebindable + 2;

Bindings& bindings() { return Config::getInstance().bindings; }

std::string rowText(Action action) {
    const Bindings& now = bindings();
    return std::string(actionLabel(action)) + ":  " + inputsText(now.inputs(action, BindDevice::Keys), BindDevice::Keys) +
           "   \u00B7   " + inputsText(now.inputs(action, BindDevice::Pad), BindDevice::Pad);
}
}  // namespace

void ControlsPage::open() {
    waitingFor = -1;
    message.clear();
}

const std::vector<MenuItem>& ControlsPage::items() const {
    // Rebuilt on every call, so each row shows the bindings as they are now.
    labels.clear();
    for (int a = 0; a < Bindings::kRebindable; ++a) labels.push_back(rowText(static_cast<Action>(a)));
    labels.push_back(kResetKeyboardRow);
    labels.push_back(kResetControllerRow);
    labels.push_back(kBackRow);
    // The rows point into labels, which does not change again until the next call.
    rows.clear();
    for (const std::string& label : labels) {
        MenuItem row;
        row.label = label.c_str();
        rows.push_back(row);
    }
    return rows;
}

ControlsPage::Outcome ControlsPage::choose(const MenuResult& result) {
    Outcome outcome;
    if (result.outcome == MenuOutcome::Back) {
        outcome.back = true;
        return outcome;
    }
    // Other menu outcomes leave the page and the bindings untouched.
    if (result.outcome != MenuOutcome::Activated) return outcome;
    if (result.item == kBackIndex) {
        outcome.back = true;
    } else if (result.item == kResetKeyboardIndex || result.item == kResetControllerIndex) {
        const bool keyboard = result.item == kResetKeyboardIndex;
        outcome.changed = bindings().resetDevice(keyboard ? BindDevice::Keys : BindDevice::Pad);
        message = keyboard ? "Keyboard and mouse back to the defaults" : "Controller back to the defaults";
    } else if (result.item >= 0 && result.item < Bindings::kRebindable) {
        waitingFor = result.item;
        message = std::string("Press a key or button for ") + actionLabel(static_cast<Action>(waitingFor)) +
                  "  (Esc, B: cancel)";
    }
    return outcome;
}

ControlsPage::Outcome ControlsPage::capture(Input& input, const PadPresses& pad) {
    Outcome outcome;
    const Action action = static_cast<Action>(waitingFor);
    // The quit key, B or Start cancels, even when another control is pressed on the same frame.
    const bool cancel = input.pressed[keys::kQuit] || pad.pressed(GLFW_GAMEPAD_BUTTON_B) ||
                        pad.pressed(GLFW_GAMEPAD_BUTTON_START);
    int key = -1, button = -1;
    // The lowest pressed code wins; codes above the mouse buttons and below GLFW_KEY_SPACE are
    // passed over.
    for (int code = 0; code <= GLFW_KEY_LAST && key < 0; ++code)
        if (input.pressed[code] && (code <= GLFW_MOUSE_BUTTON_LAST || code >= GLFW_KEY_SPACE)) key = code;
    for (int in = 0; in <= padinput::kRightTrigger && button < 0; ++in)
        if (pad.pressed(in)) button = in;
    input.clearEdges();
    if (cancel) {
        waitingFor = -1;
        message = kNotChanged;
        return outcome;
    }
    // A key or mouse press wins over a pad button pressed on the same frame; with neither pressed,
    // the page keeps waiting.
    const BindDevice device = key >= 0 ? BindDevice::Keys : BindDevice::Pad;
    const int code = key >= 0 ? key : button;
    if (code < 0) return outcome;
    const std::string name = device == BindDevice::Keys ? keyName(code) : padInputName(code);
    if (!Bindings::bindable(device, code)) {
        message = name + " keeps its own meaning: press another";
        return outcome;
    }
    InputList list;
    list.add(code);
    uint32_t changed = 0;
    // changed comes back as a bit mask with bit a for action a, which bound reads for swaps.
    if (!bindings().bind(action, device, list, &changed)) {
        message = name + " cannot be bound here: press another";
        return outcome;
    }
    return bound(action, device, name, changed);
}

ControlsPage::Outcome ControlsPage::bound(Action action, BindDevice device, const std::string& name, uint32_t changed) {
    waitingFor = -1;
    message = std::string(actionLabel(action)) + ": " + name;
    // The chosen action's own bit is skipped. Each other set bit adds a swapped note naming that
    // action and the control it now has.
    for (int a = 0; a < Bindings::kRebindable; ++a) {
        if (a == static_cast<int>(action) || !(changed & (1u << a))) continue;
        // The other action had the new control: it took the one this action gave up.
        const Action other = static_cast<Action>(a);
        message += std::string("  \u2014  swapped: ") + actionLabel(other) + " now " +
                   inputsText(bindings().inputs(other, device), device);
    }
    Outcome outcome;
    outcome.changed = changed;
    return outcome;
}
