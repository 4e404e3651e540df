// render_scale for one level run: a fixed scale, or under render_scale = auto the
// controller that picks the scale from what the frames cost, the timer of that cost and
// the memory of the scale this level settled on in earlier runs. The level run owns one,
// starts it once the level and the window are known and feeds it every frame.
#pragma once
#include <optional>
#include <string>

#include "app/run/SettledScaleMemory.h"
#include "core/RenderScale.h"
#include "render/FrameCostTimer.h"

class AutoRenderScale {
public:
    // The level file (in the level folder) and the scene's size are known: auto starts
    // where this level settled last time. Applies the setting.
    void startLevel(const std::string& levelFile, int width, int height, const std::string& renderer);
    // render_scale and target_fps as they are now: a fixed scale, or the controller of auto.
    void apply();
    // After the frame's clock: the frame's cost judges the scale (never while paused).
    void follow(bool paused);
    // Around the frame's drawing: what it costs, under auto only.
    void beginDrawing();
    void endDrawing();
    // On pause and at the level's end: the settled scale goes to its file there, never
    // inside a frame.
    void writeSettled() {
        if (memory) memory->writeSettled();
    }

private:
    void startController(float targetFps);

    std::optional<RenderScaleController> controller;
    FrameCostTimer frameCost;
    std::optional<SettledScaleMemory> memory;
    std::string levelFile;
};
