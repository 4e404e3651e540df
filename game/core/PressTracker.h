// "Pressed this frame" and "released this frame" for on/off inputs read once a frame: the
// one rule every reader of presses uses (the actions, the pause screen's Start, the menus'
// pad input, the console's confirm). PadPresses reads a pad's buttons, triggers and stick
// directions through it. Pure logic: each reader owns its tracker and reads it each frame.
#pragma once
#include <cstdint>

#include "core/Input.h"

class PressTracker {
public:
    static constexpr int kMaxInputs = 48;

    // Starts a frame's readings. `away` while the reader does not act on what it reads (a
    // paused level): nothing is reported then; a release of an input held when the reader
    // went away is reported on its first frame back, and a press made meanwhile (for the
    // menus) is never reported.
    void beginFrame(bool away = false);
    // Input i as read this frame: down now; pressEvent / releaseEvent when the device
    // reported one since the last reading (a key pressed and let go between two polls).
    void read(int i, bool downNow, bool pressEvent = false, bool releaseEvent = false);

    bool down(int i) const { return isDown[i] != 0; }
    bool pressed(int i) const { return wasPressed[i] != 0; }
    bool released(int i) const { return wasReleased[i] != 0; }
    // Down at the reading before this one, or claimed since.
    bool heldBefore(int i) const { return wasHeld[i] != 0; }
    // The input's state changed at this reading (whether or not the change was reported).
    bool changed(int i) const { return didChange[i] != 0; }

    // Input i, down now, was pressed for someone else (a menu took the press): it counts as
    // held since before, so its next press is the next one after letting go.
    void claim(int i);

private:
    uint8_t isDown[kMaxInputs] = {};
    uint8_t wasPressed[kMaxInputs] = {};
    uint8_t wasReleased[kMaxInputs] = {};
    uint8_t didChange[kMaxInputs] = {};
    uint8_t wasHeld[kMaxInputs] = {};
    uint8_t claimed[kMaxInputs] = {};
    uint8_t pressedAway[kMaxInputs] = {};
    // Held when the reader went away, and not yet seen released.
    uint8_t heldWhenAway[kMaxInputs] = {};
    uint8_t releasedWhileAway[kMaxInputs] = {};
    bool away = false;
    bool comingBack = false;
};

// The pad's inputs as the trackers number them: GLFW's fifteen buttons, the two triggers
// pulled past half, the left stick pushed past half its travel in each direction.
namespace padinput {
inline constexpr int kLeftTrigger = PadState::kButtons;
inline constexpr int kRightTrigger = PadState::kButtons + 1;
inline constexpr int kStickUp = PadState::kButtons + 2;
inline constexpr int kStickDown = PadState::kButtons + 3;
inline constexpr int kStickLeft = PadState::kButtons + 4;
inline constexpr int kStickRight = PadState::kButtons + 5;
inline constexpr int kCount = PadState::kButtons + 6;
}  // namespace padinput

// A pad read into a PressTracker once a frame. A pad that is not connected reads as one with
// nothing held: what was held is released.
class PadPresses {
public:
    void read(const PadState& pad, bool away = false);
    bool down(int input) const { return tracker.down(input); }
    bool pressed(int input) const { return tracker.pressed(input); }
    bool released(int input) const { return tracker.released(input); }
    bool changed(int input) const { return tracker.changed(input); }
    bool heldBefore(int input) const { return tracker.heldBefore(input); }
    // Every input of `pad` held now counts as held since before (PressTracker::claim).
    void claimHeld(const PadState& pad);

private:
    PressTracker tracker;
};

// Whether `input` (padinput numbering) is down in `pad`.
bool padInputDown(const PadState& pad, int input);
