#include "app/run/AutoRenderScale.h"

#include <cstdio>

#include "app/run/FrameClock.h"
#include "core/Config.h"
#include "core/GameState.h"
#include "core/Logging.h"
#include "render/RenderTargets.h"

void AutoRenderScale::startLevel(const std::string& level, int width, int height, const std::string& renderer) {
    levelFile = level;
    memory.emplace(settledScalesFile(), level, width, height, renderer);
    controller.reset();
    apply();
}

void AutoRenderScale::follow(bool paused) {
    if (!controller || paused) return;
    const GameState& state = GameState::getInstance();
    // The first frames' times are the set-up's and the shader compiles', not the picture's.
    if (state.frameCount < 3) return;
    // A test's made-up clock is what the scale answers to (the run then plays alike on any
    // machine); the machine's own work would judge frames that last something else.
    const float work = frameClockIsReal() ? static_cast<float>(frameCost.latestSeconds()) : -1.0f;
    if (controller->addFrame(state.realDeltaTime, work)) {
        setRenderScale(controller->scale());
        char line[64];
        std::snprintf(line, sizeof line, "render scale %.2f (auto, aiming at %g fps)", controller->scale(),
                      controller->targetFps());
        mainLogger().info(line);
    }
    if (memory) memory->follow(controller->scale(), controller->targetFps(), state.realDeltaTime);
}

void AutoRenderScale::beginDrawing() {
    if (controller) frameCost.beginFrame();
}

void AutoRenderScale::endDrawing() {
    if (controller) frameCost.endFrame();
}

// A controller aiming at targetFps: from the scale this level settled on last time, else
// (a new aim in the middle of the level) from the scale in use, else from full scale.
void AutoRenderScale::startController(float targetFps) {
    const std::optional<float> remembered = memory ? memory->recall(targetFps) : std::nullopt;
    if (remembered) {
        controller.emplace(targetFps, *remembered);
        char line[160];
        std::snprintf(line, sizeof line, "render scale %.2f (auto, remembered for %s at %dx%d, aiming at %g fps)",
                      controller->scale(), levelFile.c_str(), renderTargets.width, renderTargets.height,
                      controller->targetFps());
        mainLogger().info(line);
    } else if (controller) {
        const float inUse = controller->scale();
        controller.emplace(targetFps, inUse);
    } else {
        controller.emplace(targetFps);
    }
}

void AutoRenderScale::apply() {
    const Config& config = Config::getInstance();
    if (config.render_scale_auto) {
        // A running controller keeps the scale it found; only its aim changes.
        if (!controller || controller->targetFps() != config.target_fps) startController(config.target_fps);
        setRenderScale(controller->scale());
    } else {
        controller.reset();
        setRenderScale(config.render_scale);
    }
}
