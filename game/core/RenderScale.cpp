#include "core/RenderScale.h"

#include <algorithm>
#include <cmath>

ScaledSize scaledSize(int width, int height, float scale) {
    const float s = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
    auto side = [s](int full) { return std::clamp(static_cast<int>(std::lround(full * s)), 1, std::max(full, 1)); };
    return {side(width), side(height)};
}

UpscaleAxis upscaleAxis(int window, int drawn) {
    if (window <= 1) return {1.0f, 0.0f};
    // Texel t of window pixel x: t - 0.5 = (x - 0.5) * (drawn - 1) / (window - 1).
    const float k = static_cast<float>(std::clamp(drawn, 1, window) - 1) / static_cast<float>(window - 1);
    return {k, 0.5f * (1.0f - k) / static_cast<float>(window)};
}

ScaledSceneSharpness scaledSceneSharpness(float scale) {
    // Measured against the scale-1 picture on the shipped levels: half the log2 and a mask of
    // 1 took the most off the mean difference at 0.35 and 0.5 without haloes at edges.
    constexpr float kLodBiasShare = 0.5f, kSharpening = 1.0f;
    const float s = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
    if (s >= kMaxRenderScale) return {};
    return {kLodBiasShare * std::log2(s), kSharpening};
}

RenderScaleController::RenderScaleController(float targetFps) : target(targetFps > 0.0f ? targetFps : 30.0f) {}

RenderScaleController::RenderScaleController(float targetFps, float startScale) : RenderScaleController(targetFps) {
    // The steps fall from 1 to the smallest: the last one not below the scale is the
    // larger neighbour of a scale between two steps.
    while (step + 1 < kStepCount && kSteps[step + 1] >= startScale - kStepTolerance) ++step;
}

size_t RenderScaleController::stepOf(float scale) {
    for (size_t i = 0; i < kStepCount; ++i)
        if (std::fabs(kSteps[i] - scale) <= kStepTolerance) return i;
    return kStepCount;
}

bool RenderScaleController::addFrame(float seconds, float workSeconds) {
    if (!(seconds > 0.0f) || seconds > kIgnoredFrameSeconds) return false;
    if (frameCount < kMaxWindowFrames) {
        frames[frameCount++] = seconds;
        if (workSeconds > 0.0f && workSeconds <= kIgnoredFrameSeconds) works[workCount++] = workSeconds;
    }
    windowSeconds += seconds;
    if (windowSeconds < kWindowSeconds || frameCount < kMinFrames) return false;
    // Medians: one hitch in the window (a sound starting, the OS) moves nothing.
    std::nth_element(frames, frames + frameCount / 2, frames + frameCount);
    const float medianFrame = frames[frameCount / 2];
    // The work where most frames of the window had it measured, else the frame time.
    float medianWork = medianFrame;
    if (workCount * 2 > frameCount) {
        std::nth_element(works, works + workCount / 2, works + workCount);
        medianWork = works[workCount / 2];
    }
    frameCount = 0;
    workCount = 0;
    windowSeconds = 0.0f;
    return decide(medianWork);
}

bool RenderScaleController::decide(float medianWork) {
    const float budget = 1.0f / target;
    const float current = kSteps[step];
    int wanted = 0;  // -1 down, +1 up
    size_t next = step;
    if (medianWork > budget) {
        // Cost proportional to the pixels: the scale that would just meet the budget.
        const float fits = current * std::sqrt(budget / medianWork);
        next = step + 1;
        while (next + 1 < kStepCount && kSteps[next] > fits) ++next;
        if (next < kStepCount) wanted = -1;
    } else if (step > 0) {
        const float up = kSteps[step - 1];
        const float predicted = medianWork * (up * up) / (current * current);
        if (predicted * kUpHeadroom * target <= 1.0f) {
            wanted = 1;
            next = step - 1;
        }
    }
    // A change needs two windows in a row that ask for it, unless the work is far over
    // the budget: one uneven window (the frame rate near the target) then moves nothing.
    const bool farTooSlow = medianWork > kFarTooSlow * budget;
    const bool confirmed = wanted != 0 && (wanted == lastWish || (wanted < 0 && farTooSlow));
    lastWish = wanted;
    if (!confirmed) return false;
    step = next;
    lastWish = 0;
    return true;
}
