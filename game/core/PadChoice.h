// Which of the plugged-in pads plays: the one the player used last. Pure logic; the
// pad reader (platform/Gamepads) feeds it every pad's state once per frame.
#pragma once
#include <cstdint>

#include "core/Input.h"

// Use is a button going down or an axis arriving outside its rest zone (kRestZone); a
// release, drift inside the zone or a pad lying on the desk is none. Plugging a pad in
// counts (it is ready at once) unless `pluggingIn` is false.
bool padWasUsed(const PadState& before, const PadState& now, bool pluggingIn = true);

class PadChoice {
public:
    // The real pads the window library numbers, and the test driver's after them.
    static constexpr int kMaxPads = 17;
    // How far from its rest a stick or trigger must be to count as used, in the stick's
    // units (a trigger's travel counts from -1).
    static constexpr float kRestZone = 0.25f;

    // Every pad's state this frame, in the same order each frame (count at most
    // kMaxPads). Returns the index of the pad that plays, or -1 when none is plugged in.
    int update(const PadState* pads, int count);

private:
    PadState last[kMaxPads];
    int current = -1;
};
