// What the player asks for, whatever the device: the keyboard and mouse and the pad
// that was used last feed the same actions through one table each (Actions.cpp), and
// the behaviours read actions, never a device. update() runs once per frame, after
// the event poll and the pad's read; the edge flags live for that frame.
#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "core/Action.h"
#include "core/Input.h"
#include "core/PressTracker.h"

enum class InputDevice : uint8_t { KeyboardAndMouse, Pad };

class Actions {
public:
    static constexpr int kCount = static_cast<int>(Action::Count);
    static Actions& getInstance();

    bool down(Action action) const { return downFlags[index(action)] != 0; }
    bool pressed(Action action) const { return pressedFlags[index(action)] != 0; }
    bool released(Action action) const { return releasedFlags[index(action)] != 0; }

    // The pad's left stick after its dead zone: x to the right, y forward; length 0..1.
    glm::vec2 walk{0.0f};
    // The pad's right stick after dead zone, curve and invert, as a share of the full turn
    // speed: x to the right, y upwards; the camera scales it by the turn speed and the frame time.
    glm::vec2 look{0.0f};
    // The device that did something last ("the current device"); prompts follow it.
    InputDevice current = InputDevice::KeyboardAndMouse;

    // away: the level is paused and acts on nothing; what was let go meanwhile is released
    // on the first frame back, and what was pressed for the menus never reaches it.
    void update(const Input& input, float deltaTime, bool away = false);
    // Nothing held, nothing pressed: a new run starts here (and tests reuse the singleton).
    void reset();
    // The pad's inputs held in `pad` count as held since before: pressing them gave no
    // action (the menus took that press), letting go and pressing again will.
    void holdPadPresses(const PadState& pad);
    // The same for the keys and mouse buttons down in `input`: the menu that resumed the
    // level took their press (Escape, Space, a click), and the level must not act on it.
    void holdKeyPresses(const Input& input);

private:
    Actions() = default;
    static int index(Action action) { return static_cast<int>(action); }

    // The pad's buttons and its two triggers read as buttons.
    static constexpr int kPadInputs = PadState::kButtons + 2;
    void readPad(const PadState& pad, float deltaTime, bool away);
    void readDoublePress(int input, Action action, float deltaTime);

    uint8_t downFlags[kCount] = {};
    uint8_t pressedFlags[kCount] = {};
    uint8_t releasedFlags[kCount] = {};
    PressTracker keyPresses;  // by key binding
    PadPresses padPresses;
    float padHeldSeconds[kPadInputs] = {};
    uint8_t padHoldReached[kPadInputs] = {};  // the binding's action is down: its release counts
    PadState lastPad;  // as read in the previous frame, for the device the prompts follow
    float padSincePress[kPadInputs] = {};        // seconds since the input's last press
    uint8_t padFirstPressWaiting[kPadInputs] = {};  // a double press's first half came
};

// What the player reads for each pad input that drives an action; the README's controls and
// gameinfo.txt name every one (a test checks). The look stick is no action: it sits beside them.
struct PadInputName {
    Action action;
    const char* name;
};
inline constexpr PadInputName kPadInputNames[] = {
    {Action::WalkForward, "Left stick"},
    {Action::WalkForward, "D-pad"},
    {Action::Jump, "A"},
    {Action::Throw, "Right trigger"},
    {Action::Grab, "Left trigger"},
    {Action::Grab, "Right bumper"},
    {Action::Respawn, "Y"},
    {Action::Quit, "Back"},
    {Action::Pause, "Start"},
};
