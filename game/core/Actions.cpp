#include "core/Actions.h"

#include <algorithm>
#include <cstring>

#include <GLFW/glfw3.h>

#include "core/Config.h"
#include "core/Keys.h"
#include "core/PadChoice.h"
#include "core/PressTracker.h"
#include "core/StickShaping.h"

namespace {

// Quit keeps Escape and the pad's held Back whatever is bound; pause is the pad's Start
// (P is the pause screen's own key). The rebindable actions come from Config's bindings.
constexpr int kQuitKey = keys::kQuit;

struct FixedPadBinding {
    int input;
    Action action;
};
const FixedPadBinding kFixedPadBindings[] = {
    {GLFW_GAMEPAD_BUTTON_BACK, Action::Quit},
    {GLFW_GAMEPAD_BUTTON_START, Action::Pause},
};

// The setting of the seconds a pad input of the action is held before the action happens
// (none: at once): respawn and quit are hard to press by mistake.
const float* padHoldSetting(Action action, const SettingValues& config) {
    if (action == Action::Respawn) return &config.respawn_hold;
    if (action == Action::Quit) return &config.quit_hold;
    return nullptr;
}

// The key trackers' slot of an action's k-th key: fixed per action, whatever is bound.
int keySlot(int action, int k) { return action * InputList::kMax + k; }
static_assert(Actions::kCount * InputList::kMax <= PressTracker::kMaxInputs, "a tracker slot per bound key");

// A fixed frame time written with a few digits sums to a hair below a hold's length.
constexpr float kHoldSlack = 1e-4f;
// respawn_double_press: the second press counts this long after the first, seconds
// (generous: no action asks for rapid pressing).
constexpr float kDoublePressWindow = 0.6f;

}  // namespace

Actions& Actions::getInstance() {
    static Actions* instance = new Actions();  // never destroyed
    return *instance;
}

void Actions::reset() {
    *this = Actions();
}

namespace {
template <typename Visit>
void forEachBoundKey(const Bindings& bindings, Visit visit) {
    for (int a = 0; a < Bindings::kRebindable; ++a) {
        const InputList& list = bindings.inputs(static_cast<Action>(a), BindDevice::Keys);
        for (int k = 0; k < list.count; ++k) visit(a, k, list.codes[k]);
    }
    visit(static_cast<int>(Action::Quit), 0, kQuitKey);
}
}  // namespace

void Actions::update(const Input& input, float deltaTime, bool away) {
    std::memset(pressedFlags, 0, sizeof pressedFlags);
    std::memset(releasedFlags, 0, sizeof releasedFlags);
    std::memset(downFlags, 0, sizeof downFlags);
    keyPresses.beginFrame(away);
    forEachBoundKey(Config::getInstance().bindings, [&](int a, int k, int key) {
        const int slot = keySlot(a, k);
        keyPresses.read(slot, input.down[key], input.pressed[key], input.released[key]);
        downFlags[a] |= keyPresses.down(slot);
        pressedFlags[a] |= keyPresses.pressed(slot);
        releasedFlags[a] |= keyPresses.released(slot);
    });
    if (input.keyboardOrMouseUsed) current = InputDevice::KeyboardAndMouse;
    // The prompts follow the pad from its raw state: a press the menus took is use all the same.
    if (padWasUsed(lastPad, input.pad, false)) current = InputDevice::Pad;
    lastPad = input.pad;
    readPad(input.pad, deltaTime, away);
}

void Actions::holdPadPresses(const PadState& pad) {
    padPresses.claimHeld(pad);
}

void Actions::holdKeyPresses(const Input& input) {
    forEachBoundKey(Config::getInstance().bindings, [&](int a, int k, int key) {
        if (input.down[key]) keyPresses.claim(keySlot(a, k));
    });
}

void Actions::readPad(const PadState& pad, float deltaTime, bool away) {
    // An unplugged pad reads as one with nothing held: every held input is released
    // this frame and nothing walks or turns on.
    padPresses.read(pad, away);
    const Config& config = Config::getInstance();
    const auto readBinding = [&](int in, Action action) {
        const int i = index(action);
        if (action == Action::Respawn && config.respawn_double_press) {
            readDoublePress(in, action, deltaTime);
            return;
        }
        const float* hold = padHoldSetting(action, config);
        const float holdSeconds = hold ? *hold : 0.0f;
        const bool isDown = padPresses.down(in), wasDown = padPresses.heldBefore(in);
        const bool wasHeldLongEnough = wasDown && padHeldSeconds[in] + kHoldSlack >= holdSeconds;
        if (isDown && wasDown) padHeldSeconds[in] += deltaTime;
        const bool heldLongEnough = isDown && padHeldSeconds[in] + kHoldSlack >= holdSeconds;
        if (heldLongEnough) downFlags[i] = 1;
        // At once on a press the tracker reports; a held binding when its hold is complete.
        const bool reachedNow = holdSeconds > 0.0f ? wasDown && !wasHeldLongEnough : padPresses.pressed(in);
        if (heldLongEnough && reachedNow) pressedFlags[i] = 1;
        if (heldLongEnough) padHoldReached[in] = 1;
        // The tracker keeps a release during a pause for the first frame back.
        if (padPresses.released(in) && padHoldReached[in]) {
            releasedFlags[i] = 1;
            padHoldReached[in] = 0;
        }
    };
    for (int a = 0; a < Bindings::kRebindable; ++a) {
        const InputList& list = config.bindings.inputs(static_cast<Action>(a), BindDevice::Pad);
        for (int k = 0; k < list.count; ++k) readBinding(list.codes[k], static_cast<Action>(a));
    }
    for (const FixedPadBinding& binding : kFixedPadBindings) readBinding(binding.input, binding.action);
    bool used = false;
    for (int in = 0; in < kPadInputs; ++in) {
        if (padPresses.changed(in)) used = true;
        if (!padPresses.down(in)) padHeldSeconds[in] = 0.0f;
    }

    const PadState idle;
    const PadState& state = pad.connected ? pad : idle;
    // The walk is linear past the dead zone: a half-tilted stick walks at half speed.
    walk = shapeStick({state.axes[GLFW_GAMEPAD_AXIS_LEFT_X], state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]},
                      config.stick_dead_zone, 1.0f);
    walk.y = -walk.y;  // the pad's y grows towards the player
    look = shapeStick({state.axes[GLFW_GAMEPAD_AXIS_RIGHT_X], state.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]},
                      config.stick_dead_zone, config.stick_response_exponent);
    look.y = config.stick_invert_y ? look.y : -look.y;
    if (used || walk != glm::vec2(0.0f) || look != glm::vec2(0.0f)) current = InputDevice::Pad;
}

void Actions::readDoublePress(int in, Action action, float deltaTime) {
    const int i = index(action);
    // The time since the first press runs from that press's frame: the second is caught up to
    // kDoublePressWindow later at any frame rate.
    padSincePress[in] += deltaTime;
    if (!padPresses.pressed(in)) return;
    if (padFirstPressWaiting[in] && padSincePress[in] <= kDoublePressWindow + kHoldSlack) {
        pressedFlags[i] = downFlags[i] = 1;
        padFirstPressWaiting[in] = 0;
    } else {
        padFirstPressWaiting[in] = 1;
    }
    padSincePress[in] = 0.0f;
}
