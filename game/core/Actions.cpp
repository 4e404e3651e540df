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

struct KeyBinding {
    int key;  // key or mouse button, as Input indexes them
    Action action;
};

const KeyBinding kKeyBindings[] = {
    {keys::kWalkForward, Action::WalkForward}, {keys::kWalkBack, Action::WalkBack},
    {keys::kWalkLeft, Action::WalkLeft},       {keys::kWalkRight, Action::WalkRight},
    {keys::kJump, Action::Jump},               {keys::kThrowBall, Action::Throw},
    {keys::kGrabBall, Action::Grab},           {keys::kRespawn, Action::Respawn},
    {keys::kQuit, Action::Quit},
};

// The triggers as two more buttons after GLFW's fifteen (core/PressTracker.h).
constexpr int kLeftTrigger = padinput::kLeftTrigger;
constexpr int kRightTrigger = padinput::kRightTrigger;

struct PadBinding {
    int input;  // GLFW_GAMEPAD_BUTTON_* or one of the triggers above
    Action action;
    // The setting of the seconds it is held before the action happens (none: at once):
    // respawn and quit are hard to press by mistake.
    float SettingValues::*hold = nullptr;
};

const PadBinding kPadBindings[] = {
    {GLFW_GAMEPAD_BUTTON_A, Action::Jump},
    {kRightTrigger, Action::Throw},
    {kLeftTrigger, Action::Grab},
    {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, Action::Grab},
    {GLFW_GAMEPAD_BUTTON_Y, Action::Respawn, &SettingValues::respawn_hold},
    {GLFW_GAMEPAD_BUTTON_BACK, Action::Quit, &SettingValues::quit_hold},
    {GLFW_GAMEPAD_BUTTON_START, Action::Pause},
    {GLFW_GAMEPAD_BUTTON_DPAD_UP, Action::WalkForward},
    {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, Action::WalkBack},
    {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, Action::WalkLeft},
    {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, Action::WalkRight},
};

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

void Actions::update(const Input& input, float deltaTime, bool away) {
    std::memset(pressedFlags, 0, sizeof pressedFlags);
    std::memset(releasedFlags, 0, sizeof releasedFlags);
    std::memset(downFlags, 0, sizeof downFlags);
    keyPresses.beginFrame(away);
    int b = 0;
    for (const KeyBinding& binding : kKeyBindings) {
        keyPresses.read(b, input.down[binding.key], input.pressed[binding.key], input.released[binding.key]);
        const int i = index(binding.action);
        downFlags[i] |= keyPresses.down(b);
        pressedFlags[i] |= keyPresses.pressed(b);
        releasedFlags[i] |= keyPresses.released(b);
        ++b;
    }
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
    int b = 0;
    for (const KeyBinding& binding : kKeyBindings) {
        if (input.down[binding.key]) keyPresses.claim(b);
        ++b;
    }
}

void Actions::readPad(const PadState& pad, float deltaTime, bool away) {
    // An unplugged pad reads as one with nothing held: every held input is released
    // this frame and nothing walks or turns on.
    padPresses.read(pad, away);
    const Config& config = Config::getInstance();
    for (const PadBinding& binding : kPadBindings) {
        const int i = index(binding.action);
        const int in = binding.input;
        if (binding.action == Action::Respawn && config.respawn_double_press) {
            readDoublePress(in, binding.action, deltaTime);
            continue;
        }
        const float holdSeconds = binding.hold ? config.*binding.hold : 0.0f;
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
    }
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
