#include "behaviours/JumpGrace.h"

namespace {
// Six 1/60 s frames sum to a hair under 0.1 in floats: the margin keeps them outside the
// window, as 0.1 s of 1/10 s frames is, so no frame rate gets more grace than another.
constexpr float kMargin = 1.0e-4f;
}  // namespace

void JumpGrace::advance(float deltaTime, bool groundedNow, bool rising) {
    if (!grounded) airTime += previousDelta;
    if (pressKept && !pressFresh) pressAge += previousDelta;
    pressFresh = false;
    previousDelta = deltaTime;

    grounded = groundedNow;
    if (grounded) {
        airTime = 0.0f;
        if (!rising) jumpedSinceGround = false;
    }
    if (pressKept && pressAge >= kWindow - kMargin) pressKept = false;
}

bool JumpGrace::offEdgeJumpAllowed() const {
    return !grounded && !jumpedSinceGround && airTime < kWindow - kMargin;
}

void JumpGrace::tookOff() {
    jumpedSinceGround = true;
    pressKept = false;
}

void JumpGrace::keepPress() {
    pressKept = true;
    pressFresh = true;
    pressAge = 0.0f;
}

bool JumpGrace::takeKeptPress() {
    if (!pressKept || !grounded) return false;
    pressKept = false;
    return true;
}

void JumpGrace::reset() {
    jumpedSinceGround = true;
    airTime = kNever;
    pressKept = false;
}
