// The render scale: the share of the window's width and height that the 3D passes
// draw (the rest of the picture is the same image brought up to the window), and
// the controller behind `render_scale = auto`, which picks it from the frame times.
// The frame pipeline applies the scale; the level run feeds the controller.
#pragma once
#include <cstddef>

inline constexpr float kMinRenderScale = 0.25f;
inline constexpr float kMaxRenderScale = 1.0f;

// Viewport of the 3D passes for a window of width x height at `scale`: each side
// rounded to whole pixels, at least one, at most the window's.
struct ScaledSize {
    int width = 0, height = 0;
};
ScaledSize scaledSize(int width, int height, float scale);

// Texture coordinates of the upscale for one axis: window position p (0 at one edge, 1 at
// the other) reads the scene target at offset + p * scale. The first and last window pixel
// centres land on the first and last texel centres of the drawn part (`drawn` texels of a
// `window`-texel target), so a bilinear filter never reads beyond it.
struct UpscaleAxis {
    float scale = 1.0f, offset = 0.0f;
};
UpscaleAxis upscaleAxis(int window, int drawn);

// Holds a target frame rate by moving the scale in fixed steps. Frame times are
// gathered for at least kWindowSeconds (and kMinFrames); a change needs two windows
// in a row that ask for it (one, when frames are kFarTooSlow x the budget):
//  - down, when the median frame is slower than the target: to the largest step
//    that the frame time predicts fast enough (cost taken as proportional to the
//    pixel count, so this never undershoots; a too-small jump is repeated);
//  - up one step, when the median frame is so fast that even if all of it were
//    pixel cost, the next step would still reach kUpHeadroom x the target.
// Frame time has a fixed part that the scale does not shrink, so after a step up the
// frame rate is at least the headroom above the target: it never steps straight back
// down, and the picture does not pump. Frames longer than kIgnoredFrameSeconds (a
// level load, a stalled window) are not counted.
class RenderScaleController {
public:
    static constexpr float kSteps[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.42f, 0.35f, 0.3f, 0.25f};
    static constexpr size_t kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);
    static constexpr float kWindowSeconds = 0.5f;
    static constexpr int kMinFrames = 4;
    static constexpr float kUpHeadroom = 1.1f;
    static constexpr float kIgnoredFrameSeconds = 1.0f;
    static constexpr float kFarTooSlow = 1.5f;

    explicit RenderScaleController(float targetFps = 30.0f);

    // One frame's duration in seconds; true when the scale changed with it.
    bool addFrame(float seconds);
    float scale() const { return kSteps[step]; }
    float targetFps() const { return target; }

private:
    static constexpr int kMaxWindowFrames = 64;
    float target;
    size_t step = 0;
    float frames[kMaxWindowFrames] = {};
    int frameCount = 0;
    float windowSeconds = 0.0f;
    int lastWish = 0;  // what the previous window asked for: -1 down, 0 nothing, +1 up

    bool decide(float medianSeconds);
};
