/*
 * Implements the short input lists and the binding table. The constructor lays down the defaults.
 * bind and resetDevice change one device's lists for all actions together and report the actions
 * that changed as a bit mask. The comparison respects order, so a reordered list counts as
 * changed. bind works on a copy and assigns it only when every check passes.
 */
#include "core/Bindings.h"

#include <initializer_list>

#include <GLFW/glfw3.h>

#include "core/Keys.h"
#include "core/PressTracker.h"

bool InputList::contains(int code) const {
    for (int i = 0; i < count; ++i)
        if (codes[i] == code) return true;
    return false;
}

bool InputList::add(int code) {
    // The list is full at kMax (four) or already has the code; nothing is added, so a list never
    // holds a code twice.
    if (count >= kMax || contains(code)) return false;
    codes[count++] = static_cast<int16_t>(code);
    return true;
}

void InputList::remove(int code) {
    // Compacts in place, keeping the remaining codes in their order.
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (codes[i] != code) codes[kept++] = codes[i];
    count = static_cast<uint8_t>(kept);
}

// Order matters: {LT, RB} and {RB, LT} differ, since the first input is the one prompts name.
bool InputList::operator==(const InputList& other) const {
    if (count != other.count) return false;
    for (int i = 0; i < count; ++i)
        if (codes[i] != other.codes[i]) return false;
    return true;
}

namespace {

InputList listOf(std::initializer_list<int> codes) {
    InputList list;
    for (int code : codes) list.add(code);
    return list;
}

}  // namespace

Bindings::Bindings() {
    using A = Action;
    const auto set = [&](A action, std::initializer_list<int> keys, std::initializer_list<int> pad) {
        actions[static_cast<int>(action)] = Binding{listOf(keys), listOf(pad)};
    };
    set(A::WalkForward, {keys::kWalkForward}, {GLFW_GAMEPAD_BUTTON_DPAD_UP});
    set(A::WalkBack, {keys::kWalkBack}, {GLFW_GAMEPAD_BUTTON_DPAD_DOWN});
    set(A::WalkLeft, {keys::kWalkLeft}, {GLFW_GAMEPAD_BUTTON_DPAD_LEFT});
    set(A::WalkRight, {keys::kWalkRight}, {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT});
    set(A::Jump, {keys::kJump}, {GLFW_GAMEPAD_BUTTON_A});
    set(A::Throw, {keys::kThrowBall}, {padinput::kRightTrigger});
    set(A::Grab, {keys::kGrabBall}, {padinput::kLeftTrigger, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER});
    set(A::Respawn, {keys::kRespawn}, {GLFW_GAMEPAD_BUTTON_Y});
}

bool Bindings::bindable(BindDevice device, int code) {
    if (device == BindDevice::Pad) {
        // Pad codes run from 0 to kRightTrigger: the buttons, then the two triggers.
        if (code < 0 || code > padinput::kRightTrigger) return false;
        // B and Start are the menus' back and pause, Back the held quit, Guide the system's.
        return code != GLFW_GAMEPAD_BUTTON_B && code != GLFW_GAMEPAD_BUTTON_START && code != GLFW_GAMEPAD_BUTTON_BACK &&
               code != GLFW_GAMEPAD_BUTTON_GUIDE;
    }
    if (code < 0 || code > GLFW_KEY_LAST) return false;
    // Codes between the last mouse button and Space are neither mouse buttons nor keys.
    if (code > GLFW_MOUSE_BUTTON_LAST && code < GLFW_KEY_SPACE) return false;
    if (code >= GLFW_KEY_0 && code <= GLFW_KEY_9) return false;  // the levels
    if (code >= GLFW_KEY_F1 && code <= GLFW_KEY_F25) return false;
    return code != keys::kQuit && code != keys::kPause && code != keys::kMute;
}

const InputList& Bindings::inputs(Action action, BindDevice device) const {
    const Binding& binding = actions[static_cast<int>(action)];
    return device == BindDevice::Keys ? binding.keys : binding.pad;
}

InputList& Bindings::list(Action action, BindDevice device) {
    Binding& binding = actions[static_cast<int>(action)];
    return device == BindDevice::Keys ? binding.keys : binding.pad;
}

Action Bindings::actionOf(BindDevice device, int code) const {
    // The first action in Action order that holds the code wins.
    for (int a = 0; a < kRebindable; ++a)
        if (inputs(static_cast<Action>(a), device).contains(code)) return static_cast<Action>(a);
    return Action::Count;
}

bool Bindings::bind(Action action, BindDevice device, const InputList& wanted, uint32_t* changed) {
    if (!rebindable(action) || (device == BindDevice::Keys && wanted.count == 0)) return false;
    for (int i = 0; i < wanted.count; ++i)
        if (!bindable(device, wanted.codes[i])) return false;
    Bindings next = *this;
    // What this action gives up, in order: the others' replacements.
    InputList spare;
    // spare collects what this action gives up, in the order it held those inputs.
    const InputList& old = inputs(action, device);
    for (int i = 0; i < old.count; ++i)
        if (!wanted.contains(old.codes[i])) spare.add(old.codes[i]);
    // Spares are handed out across the other actions in Action order until they run out; an action
    // that loses an input after that gets nothing in its place. Example: Jump has Space and Throw
    // has Left mouse; binding Jump to {Left mouse} frees Space, Throw takes it, and both actions'
    // bits are set.
    int nextSpare = 0;
    for (int a = 0; a < kRebindable; ++a) {
        if (a == static_cast<int>(action)) continue;
        InputList& other = next.list(static_cast<Action>(a), device);
        InputList swapped;
        for (int i = 0; i < other.count; ++i) {
            const int code = other.codes[i];
            if (!wanted.contains(code)) swapped.add(code);
            else if (nextSpare < spare.count) swapped.add(spare.codes[nextSpare++]);
        }
        // Only keys must remain; a pad list may end up empty.
        if (device == BindDevice::Keys && swapped.count == 0) return false;
        other = swapped;
    }
    next.list(action, device) = wanted;
    // One bit per action whose list on this device differs from before.
    uint32_t bits = 0;
    for (int a = 0; a < kRebindable; ++a)
        if (next.inputs(static_cast<Action>(a), device) != inputs(static_cast<Action>(a), device)) bits |= 1u << a;
    *this = next;
    if (changed) *changed = bits;
    return true;
}

uint32_t Bindings::resetDevice(BindDevice device) {
    // A freshly built Bindings holds the defaults; the other device's lists are left as they are.
    const Bindings defaults;
    uint32_t bits = 0;
    for (int a = 0; a < kRebindable; ++a) {
        const Action action = static_cast<Action>(a);
        if (inputs(action, device) != defaults.inputs(action, device)) bits |= 1u << a;
        list(action, device) = defaults.inputs(action, device);
    }
    return bits;
}
