/*
 * Holds frames to a fixed period by sleeping until a deadline that moves on by one period each
 * frame. A cap of 0 or below leaves the period at zero, and waiting then does nothing.
 */
#include "app/run/FrameCap.h"

#include <thread>

FrameCap::FrameCap(int32_t framesPerSecond) {
    if (framesPerSecond <= 0) return;
    fineTimer.emplace();
    // For example, 60 fps gives a period of about 16.67 ms.
    period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    nextFrame = std::chrono::steady_clock::now() + period;
}

void FrameCap::waitForNextFrame() {
    if (period.count() == 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextFrame) {
        std::this_thread::sleep_until(nextFrame);
        // Moving the deadline on from itself, not from now, keeps the steps at exactly one period.
        nextFrame += period;
    } else {
        // A slow frame: no catching up with a burst of short ones.
        nextFrame = now + period;
    }
}
