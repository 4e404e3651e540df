#include "core/PadChoice.h"

#include <GLFW/glfw3.h>

namespace {

// Where an axis stands: -1 or +1 outside its rest zone on that side, 0 inside it. The
// triggers rest at -1, the sticks at 0.
int zoneOf(int axis, float value) {
    const bool trigger = axis == GLFW_GAMEPAD_AXIS_LEFT_TRIGGER || axis == GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER;
    const float fromRest = value - (trigger ? -1.0f : 0.0f);
    if (fromRest > PadChoice::kRestZone) return 1;
    if (fromRest < -PadChoice::kRestZone) return -1;
    return 0;
}

}  // namespace

// How far a stick moved between two frames depends on the frame rate, where it is does not.
bool padWasUsed(const PadState& before, const PadState& now, bool pluggingIn) {
    if (!now.connected) return false;
    if (!before.connected) return pluggingIn;
    for (int b = 0; b < PadState::kButtons; ++b)
        if (now.buttons[b] && !before.buttons[b]) return true;
    for (int a = 0; a < PadState::kAxes; ++a) {
        const int zone = zoneOf(a, now.axes[a]);
        if (zone != 0 && zone != zoneOf(a, before.axes[a])) return true;
    }
    return false;
}

int PadChoice::update(const PadState* pads, int count) {
    if (count > kMaxPads) count = kMaxPads;
    for (int pad = 0; pad < count; ++pad) {
        if (padWasUsed(last[pad], pads[pad])) current = pad;
        last[pad] = pads[pad];
    }
    // The current pad unplugged: another one that is still there takes over.
    if (current >= 0 && (current >= count || !pads[current].connected)) {
        current = -1;
        for (int pad = 0; pad < count && current < 0; ++pad)
            if (pads[pad].connected) current = pad;
    }
    return current;
}
