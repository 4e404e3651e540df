#include "core/Actions.h"

#include <algorithm>
#include <cstring>

#include <GLFW/glfw3.h>

#include "core/Config.h"
#include "core/Keys.h"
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

// The triggers as two more buttons after GLFW's fifteen.
constexpr int kLeftTrigger = PadState::kButtons;
constexpr int kRightTrigger = PadState::kButtons + 1;
// Half pulled; a trigger rests at -1.
constexpr float kTriggerPulled = 0.0f;

struct PadBinding {
    int input;  // GLFW_GAMEPAD_BUTTON_* or one of the triggers above
    Action action;
    // Held this long before the action happens: respawn and quit are hard to press by mistake.
    float holdSeconds = 0.0f;
};

const PadBinding kPadBindings[] = {
    {GLFW_GAMEPAD_BUTTON_A, Action::Jump},
    {kRightTrigger, Action::Throw},
    {kLeftTrigger, Action::Grab},
    {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, Action::Grab},
    {GLFW_GAMEPAD_BUTTON_Y, Action::Respawn, 0.5f},
    {GLFW_GAMEPAD_BUTTON_BACK, Action::Quit, 1.0f},
    {GLFW_GAMEPAD_BUTTON_START, Action::Pause},
    {GLFW_GAMEPAD_BUTTON_DPAD_UP, Action::WalkForward},
    {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, Action::WalkBack},
    {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, Action::WalkLeft},
    {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, Action::WalkRight},
};

// A fixed frame time written with a few digits sums to a hair below a hold's length.
constexpr float kHoldSlack = 1e-4f;

}  // namespace

Actions& Actions::getInstance() {
    static Actions* instance = new Actions();  // never destroyed
    return *instance;
}

void Actions::reset() {
    *this = Actions();
}

void Actions::update(const Input& input, float deltaTime) {
    std::memset(pressedFlags, 0, sizeof pressedFlags);
    std::memset(releasedFlags, 0, sizeof releasedFlags);
    std::memset(downFlags, 0, sizeof downFlags);
    for (const KeyBinding& binding : kKeyBindings) {
        const int i = index(binding.action);
        downFlags[i] |= input.down[binding.key];
        pressedFlags[i] |= input.pressed[binding.key];
        releasedFlags[i] |= input.released[binding.key];
    }
    if (input.keyboardOrMouseUsed) current = InputDevice::KeyboardAndMouse;
    readPad(input.pad, deltaTime);
}

void Actions::holdPadPresses(const PadState& pad) {
    if (!pad.connected) return;
    for (int b = 0; b < PadState::kButtons; ++b)
        if (pad.buttons[b]) padWasDown[b] = 1;
    if (pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] > kTriggerPulled) padWasDown[kLeftTrigger] = 1;
    if (pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > kTriggerPulled) padWasDown[kRightTrigger] = 1;
}

void Actions::readPad(const PadState& pad, float deltaTime) {
    // An unplugged pad reads as one with nothing held: every held input is released
    // this frame and nothing walks or turns on.
    const PadState idle;
    const PadState& state = pad.connected ? pad : idle;
    uint8_t isDown[kPadInputs] = {};
    for (int b = 0; b < PadState::kButtons; ++b) isDown[b] = state.buttons[b] != 0;
    isDown[kLeftTrigger] = state.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] > kTriggerPulled;
    isDown[kRightTrigger] = state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > kTriggerPulled;

    bool used = false;
    for (const PadBinding& binding : kPadBindings) {
        const int i = index(binding.action);
        const int in = binding.input;
        const bool wasHeldLongEnough = padWasDown[in] && padHeldSeconds[in] + kHoldSlack >= binding.holdSeconds;
        if (isDown[in] && padWasDown[in]) padHeldSeconds[in] += deltaTime;
        const bool heldLongEnough = isDown[in] && padHeldSeconds[in] + kHoldSlack >= binding.holdSeconds;
        if (heldLongEnough) downFlags[i] = 1;
        if (heldLongEnough && (!padWasDown[in] || !wasHeldLongEnough)) pressedFlags[i] = 1;
        if (!isDown[in] && wasHeldLongEnough) releasedFlags[i] = 1;
    }
    for (int in = 0; in < kPadInputs; ++in) {
        if (isDown[in] != padWasDown[in]) used = true;
        if (!isDown[in]) padHeldSeconds[in] = 0.0f;
        padWasDown[in] = isDown[in];
    }

    const Config& config = Config::getInstance();
    // The walk is linear past the dead zone: a half-tilted stick walks at half speed.
    walk = shapeStick({state.axes[GLFW_GAMEPAD_AXIS_LEFT_X], state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]},
                      config.stick_dead_zone, 1.0f);
    walk.y = -walk.y;  // the pad's y grows towards the player
    look = shapeStick({state.axes[GLFW_GAMEPAD_AXIS_RIGHT_X], state.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]},
                      config.stick_dead_zone, config.stick_response_exponent);
    look.y = config.stick_invert_y ? look.y : -look.y;
    if (used || walk != glm::vec2(0.0f) || look != glm::vec2(0.0f)) current = InputDevice::Pad;
}
