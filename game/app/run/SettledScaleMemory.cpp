#include "app/run/SettledScaleMemory.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/Logging.h"
#include "core/RenderScale.h"
#include "platform/PlayerFiles.h"

namespace fs = std::filesystem;

namespace {
// The game's own file holds a line per level and window size: a few hundred bytes. Something
// far larger is not that file, and is not read into memory.
constexpr std::uintmax_t kLargestFile = 64 * 1024;
}  // namespace

fs::path settledScalesFile() {
    const fs::path folder = platform::playerStateFolder();
    return folder.empty() ? fs::path() : folder / kSettledScalesFileName;
}

SettledScaleMemory::SettledScaleMemory(fs::path file, std::string level, int width, int height, std::string renderer)
    : path(std::move(file)), rendererName(std::move(renderer)) {
    key.level = std::move(level);
    key.width = width;
    key.height = height;
}

SettledScales SettledScaleMemory::read() {
    if (path.empty()) return {};
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return {};  // none yet (or no file at all): a start at full scale, nothing to say
    const bool firstReading = !reportedProblems;
    reportedProblems = true;
    if (size > kLargestFile) {
        if (firstReading) mainLogger().info("{} is not the game's file (too large); levels start at full scale", path.u8string());
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    SettledScales scales = SettledScales::parse(text.str());
    if (firstReading && scales.unreadableLines() > 0)
        mainLogger().info("{}: {} unreadable line(s) skipped", path.u8string(), scales.unreadableLines());
    return scales;
}

std::optional<float> SettledScaleMemory::recall(float targetFps) {
    key.targetFps = targetFps;
    const std::optional<float> remembered = read().find(key, rendererName);
    nextStart = remembered.value_or(kMaxRenderScale);
    nextStartKnown = true;
    settling = SettleWatch();
    settledUnwritten.reset();  // settled aiming at another rate (written on the pause that changed it)
    return remembered;
}

void SettledScaleMemory::follow(float scale, float targetFps, float seconds) {
    if (path.empty() || writeFailed) return;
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
