// Which keys (and mouse buttons) and which pad inputs drive each rebindable action. The
// defaults are here; the settings files' "bind_" lines (BindingText.h) and the Controls
// page change them, and Actions reads them every frame. Config holds the one in use.
// Keys are Input's indices (GLFW key codes, mouse buttons 0-7); pad inputs are PadPresses'
// numbering (GLFW's gamepad buttons, then the two triggers).
#pragma once
#include <cstdint>

#include "core/Action.h"

enum class BindDevice : uint8_t { Keys, Pad };

// A few inputs in the order the player gave them; the first is the one prompts name.
struct InputList {
    static constexpr int kMax = 4;
    int16_t codes[kMax] = {};
    uint8_t count = 0;

    bool contains(int code) const;
    bool add(int code);  // false when full or already there
    void remove(int code);
    bool operator==(const InputList& other) const;
    bool operator!=(const InputList& other) const { return !(*this == other); }
};

struct Binding {
    InputList keys, pad;
};

class Bindings {
public:
    static constexpr int kRebindable = static_cast<int>(Action::Quit);  // walk x4, jump, throw, grab, respawn

    Bindings();  // the defaults

    static bool rebindable(Action action) { return static_cast<int>(action) < kRebindable; }
    // Keys and pad inputs that keep their own meaning (Escape, the function keys, the digits, P,
    // M; the pad's B, Start, Back and Guide) and the sticks' directions cannot be bound.
    static bool bindable(BindDevice device, int code);

    const InputList& inputs(Action action, BindDevice device) const;
    // The rebindable action the input drives on that device, or Action::Count.
    Action actionOf(BindDevice device, int code) const;

    // Gives the action exactly `list` on that device. An input another action had moves here,
    // and that action takes one this action gave up in its place (a swap), so no action loses
    // its control. Refused (false, nothing changed) when an input is not bindable, the list of
    // keys is empty, or an action would be left without a key. `changed`: a bit per action whose
    // binding changed (1 << action).
    bool bind(Action action, BindDevice device, const InputList& list, uint32_t* changed = nullptr);
    // Every action's inputs on that device back to the defaults; the bits of those that changed.
    uint32_t resetDevice(BindDevice device);

private:
    InputList& list(Action action, BindDevice device);
    Binding actions[kRebindable];
};
