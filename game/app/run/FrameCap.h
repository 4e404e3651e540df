// max_fps: a frame rate the game does not go beyond. Without vertical sync (or where the
// driver ignores it) a still scene on a fast machine would otherwise run through
// thousands of frames a second, keeping a core and the graphics card busy for nothing.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/FineTimer.h"

class FrameCap {
public:
    // framesPerSecond 0: no cap.
    explicit FrameCap(int32_t framesPerSecond);
    // At the end of a frame: sleeps until the frame has lasted 1/framesPerSecond.
    void waitForNextFrame();

private:
    std::chrono::steady_clock::duration period{};
    std::chrono::steady_clock::time_point nextFrame;
    // While a cap is kept: sleeps that end on time (Windows' default tick is 15.6 ms).
    std::optional<platform::FineTimer> fineTimer;
};
