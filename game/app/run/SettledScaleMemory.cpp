/*
 * Remembers in a state file the render scale that auto settled on for a level, window size, target
 * rate and renderer, so the next start begins there. follow is fed each frame's scale. It recalls
 * the remembered scale when the target rate is first seen or changes, and a SettleWatch decides
 * when a scale has settled. A settled scale that differs from the next start's waits until
 * writeSettled, which reads the file again and rewrites it with this key's scale. After one failed
 * write, this memory neither follows nor writes again.
 */
#include "app/run/SettledScaleMemory.h"

#include <utility>

#include "app/run/StateFile.h"
#include "core/Logging.h"
#include "core/RenderScale.h"
#include "platform/PlayerFiles.h"

namespace fs = std::filesystem;

fs::path settledScalesFile() { return stateFilePath(kSettledScalesFileName); }

SettledScaleMemory::SettledScaleMemory(fs::path file, std::string level, int width, int height, std::string renderer)
    : path(std::move(file)), rendererName(std::move(renderer)) {
    key.level = std::move(level);
    key.width = width;
    key.height = height;
}

SettledScales SettledScaleMemory::read() {
    const StateFileText file = readStateFile(path);
    if (!file.found) return {};  // none yet (or no file at all): a start at full scale, nothing to say
    // Problems with the file are logged only on the first read that finds it; later reads stay
    // quiet.
    const bool firstReading = !reportedProblems;
    reportedProblems = true;
    if (file.tooLarge) {
        if (firstReading) mainLogger().info("{} is not the game's file (too large); levels start at full scale", path.u8string());
        return {};
    }
    SettledScales scales = SettledScales::parse(file.text);
    if (firstReading && scales.unreadableLines() > 0)
        mainLogger().info("{}: {} unreadable line(s) skipped", path.u8string(), scales.unreadableLines());
    return scales;
}

std::optional<float> SettledScaleMemory::recall(float targetFps) {
    key.targetFps = targetFps;
    const std::optional<float> remembered = read().find(key, rendererName);
    // When nothing is remembered, the next start is at kMaxRenderScale.
    nextStart = remembered.value_or(kMaxRenderScale);
    nextStartKnown = true;
    settling = SettleWatch();
    settledUnwritten.reset();  // settled aiming at another rate (written on the pause that changed it)
    return remembered;
}

void SettledScaleMemory::follow(float scale, float targetFps, float seconds) {
    if (path.empty() || writeFailed) return;
    // A new target rate reads the file again and starts the settling over.
    if (!nextStartKnown || targetFps != key.targetFps) recall(targetFps);
    if (!settling.addFrame(scale, seconds)) return;
    if (scale == nextStart)
        settledUnwritten.reset();  // back where the next start would begin anyway
    else
        settledUnwritten = scale;
}

void SettledScaleMemory::writeSettled() {
    if (!settledUnwritten || path.empty() || writeFailed) return;
    const float scale = *settledUnwritten;
    settledUnwritten.reset();
    // Read again: only this level's line changes, whatever the file holds now.
    SettledScales scales = read();
    scales.remember(key, rendererName, scale);
    std::string error;
    if (!platform::replaceFileContents(path, scales.text(), error)) {
        mainLogger().warn("the render scale this level settled on is not kept for its next start: {}", error);
        writeFailed = true;
        return;
    }
    nextStart = scale;
    mainLogger().info("render scale {:.2f} kept for the next start of {} at {}x{} ({})", scale, key.level, key.width,
                      key.height, path.u8string());
}
