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

// What a scaled scene does to stay sharp once brought up to the window. Below scale 1
// every pixel covers 1 / scale window pixels, so the textures' mipmap levels would be
// chosen for that coarser grid and surfaces blur more than the upscale alone would make
// them: the scene programs add lodBias to the level (half the full log2(scale): the whole
// of it brings back the fine level's detail but also its shimmer, which the low pixel count
// cannot hold). The composition then sharpens the lit colour by `sharpening` (unsharp mask
// over the four neighbours) before the bilinear upscale. Both are 0 at scale 1.
struct ScaledSceneSharpness {
    float lodBias = 0.0f;
    float sharpening = 0.0f;
};
ScaledSceneSharpness scaledSceneSharpness(float scale);

// Holds a target frame rate by moving the scale in fixed steps. It judges what a frame
// costs to draw (the work), not how long it lasted: with vertical sync a frame lasts
// whole display periods, so a frame whose work fits the budget can still last longer
// than it (a 59.94 Hz display at target 60), and one step down can halve the frame
// time (at target 30, work of 17-33 ms gives frames of 33.4 ms, one step less 16.7 ms).
// Without a measure of the work the frame time stands in for it. Frames are gathered
// for at least kWindowSeconds (and kMinFrames); a change needs two windows in a row
// that ask for it (one, when the work is kFarTooSlow x the budget):
//  - down, when the median work is above the budget: to the largest step that the work
//    predicts fast enough (cost taken as proportional to the pixel count, so this never
//    undershoots; a too-small jump is repeated);
//  - up one step, when the median work is so small that even if all of it were pixel
//    cost, the next step would still reach kUpHeadroom x the target.
// The frame time plays no part in a step up: max_fps below the target, or a display
// slower than it, stretches every frame however little the work, and the scale would
// never come back up (and be remembered low for the level).
// Work has a fixed part that the scale does not shrink, so after a step up the work is
// at least the headroom below the budget: it never steps straight back down, and the
// picture does not pump. Frames longer than kIgnoredFrameSeconds (a level load, a
// stalled window) are not counted.
class RenderScaleController {
public:
    static constexpr float kSteps[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.42f, 0.35f, 0.3f, 0.25f};
    static constexpr size_t kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);
    static constexpr float kWindowSeconds = 0.5f;
    static constexpr int kMinFrames = 4;
    static constexpr float kUpHeadroom = 1.1f;
    static constexpr float kIgnoredFrameSeconds = 1.0f;
    static constexpr float kFarTooSlow = 1.5f;
    // Scales read back from text (two decimals) still name their step.
    static constexpr float kStepTolerance = 0.001f;

    explicit RenderScaleController(float targetFps = 30.0f);
    // Starts at startScale instead of full scale (the scale a level settled on last
    // time); a scale between two steps starts at the larger one. It moves from there
    // both ways as from any other step.
    RenderScaleController(float targetFps, float startScale);

    // The step whose scale is `scale` (to a thousandth), or kStepCount when none is.
    static size_t stepOf(float scale);

    // One frame's duration and what it cost to draw, in seconds (workSeconds negative:
    // not measured; the duration stands in); true when the scale changed with it.
    bool addFrame(float seconds, float workSeconds = -1.0f);
    float scale() const { return kSteps[step]; }
    float targetFps() const { return target; }

private:
    static constexpr int kMaxWindowFrames = 64;
    float target;
    size_t step = 0;
    float frames[kMaxWindowFrames] = {};
    float works[kMaxWindowFrames] = {};
    int frameCount = 0;
    int workCount = 0;  // frames of the window whose work was measured
    float windowSeconds = 0.0f;
    int lastWish = 0;  // what the previous window asked for: -1 down, 0 nothing, +1 up

    bool decide(float medianWork);
};
