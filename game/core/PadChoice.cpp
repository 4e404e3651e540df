#include "core/PadChoice.h"

#include <cmath>

namespace {

bool wasUsed(const PadState& before, const PadState& now) {
    if (!now.connected) return false;
    if (!before.connected) return true;  // plugged in: ready at once
    for (int b = 0; b < PadState::kButtons; ++b)
        if (before.buttons[b] != now.buttons[b]) return true;
    for (int a = 0; a < PadState::kAxes; ++a)
        if (std::fabs(before.axes[a] - now.axes[a]) >= PadChoice::kRestZone) return true;
    return false;
}

}  // namespace

int PadChoice::update(const PadState* pads, int count) {
    if (count > kMaxPads) count = kMaxPads;
    for (int pad = 0; pad < count; ++pad) {
        if (wasUsed(last[pad], pads[pad])) current = pad;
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
