#include "core/PressTracker.h"

#include <cstring>

#include <GLFW/glfw3.h>

namespace {
// A trigger rests at -1: past 0 it is half pulled.
constexpr float kTriggerPulled = 0.0f;
// Share of a stick's travel that counts as a push (the menus move by pushes).
constexpr float kStickPushed = 0.5f;
}  // namespace

void PressTracker::beginFrame(bool awayNow) {
    std::memset(wasPressed, 0, sizeof wasPressed);
    std::memset(wasReleased, 0, sizeof wasReleased);
    std::memset(didChange, 0, sizeof didChange);
    if (awayNow && !away) std::memcpy(heldWhenAway, isDown, sizeof isDown);
    comingBack = away && !awayNow;
    away = awayNow;
}

void PressTracker::read(int i, bool downNow, bool pressEvent, bool releaseEvent) {
    if (i < 0 || i >= kMaxInputs) return;
    const bool before = isDown[i] != 0;
    wasHeld[i] = before || claimed[i];
    bool pressedNow = pressEvent || (downNow && !before);
    bool releasedNow = releaseEvent || (!downNow && before);
    isDown[i] = downNow;
    if (claimed[i]) {
        // The press went to someone else; it ends when the input is let go.
        pressedNow = false;
        if (!downNow) claimed[i] = 0;
    }
    if (pressedAway[i]) {
        // Pressed while the reader was away: neither the press nor its release is its news.
        pressedNow = releasedNow = false;
        if (!downNow) pressedAway[i] = 0;
    }
    didChange[i] = pressedNow || releasedNow;
    if (away) {
        if (heldWhenAway[i] && (releaseEvent || !downNow)) {
            releasedWhileAway[i] = 1;
            heldWhenAway[i] = 0;
        }
        if (pressedNow && downNow) pressedAway[i] = 1;
        return;
    }
    if (comingBack) {
        releasedNow = releasedNow || releasedWhileAway[i];
        releasedWhileAway[i] = 0;
        heldWhenAway[i] = 0;
    }
    wasPressed[i] = pressedNow;
    wasReleased[i] = releasedNow;
}

void PressTracker::claim(int i) {
    if (i < 0 || i >= kMaxInputs) return;
    claimed[i] = 1;
    wasPressed[i] = 0;
}

bool padInputDown(const PadState& pad, int input) {
    if (!pad.connected) return false;
    if (input >= 0 && input < PadState::kButtons) return pad.buttons[input] != 0;
    // The stick's y grows towards the player: up is negative.
    switch (input) {
        case padinput::kLeftTrigger: return pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] > kTriggerPulled;
        case padinput::kRightTrigger: return pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > kTriggerPulled;
        case padinput::kStickUp: return -pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] > kStickPushed;
        case padinput::kStickDown: return pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] > kStickPushed;
        case padinput::kStickLeft: return -pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] > kStickPushed;
        case padinput::kStickRight: return pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] > kStickPushed;
        default: return false;
    }
}

void PadPresses::read(const PadState& pad, bool away) {
    tracker.beginFrame(away);
    for (int input = 0; input < padinput::kCount; ++input) tracker.read(input, padInputDown(pad, input));
}

void PadPresses::claimHeld(const PadState& pad) {
    for (int input = 0; input < padinput::kCount; ++input)
        if (padInputDown(pad, input)) tracker.claim(input);
}
