// Remembers the render scale that render_scale = auto settled on for a level, so that
// the level's next run starts there and not at full scale: every level runs as a
// process of its own, and without a graphics card the first second at full scale
// stutters while the controller walks down. The file is the player's state,
// platform::playerStateFolder()/"settled-render-scales.txt" (core/SettledScales.h has
// its text). A missing, stale or broken file only means a start at full scale. The
// level run owns one memory per run and feeds it only under render_scale = auto.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "core/SettledScales.h"

// The file in the player's state folder; empty where the system names no such folder.
std::filesystem::path settledScalesFile();

class SettledScaleMemory {
public:
    // For the level file `level` drawn in a window of width x height by the driver
    // `renderer` (GL_RENDERER). An empty file path remembers nothing.
    SettledScaleMemory(std::filesystem::path file, std::string level, int width, int height, std::string renderer);

    // The scale to start at when aiming at targetFps, read from the file: nullopt for
    // full scale (no file, no line for this level, size and rate, another driver).
    // The first reading of a run logs one line when the file had unreadable lines.
    std::optional<float> recall(float targetFps);

    // Every frame the controller counted: the scale it was drawn at and the frame's
    // game time. Notes the scale once it has settled (core/SettledScales.h) on something
    // else than the next start would take; no file is touched here, so no frame waits
    // for a disk (two syncs on a handheld's SD card are a visible hitch).
    void follow(float scale, float targetFps, float seconds);

    // Writes what follow noted, if anything: the level run calls it when the game is
    // paused and when the level ends, where a wait shows on no moving picture. A failed
    // write is logged once and not tried again in this run.
    void writeSettled();

    const std::filesystem::path& file() const { return path; }

private:
    std::filesystem::path path;
    std::string rendererName;
    SettledScaleKey key;
    SettleWatch settling;
    float nextStart = 1.0f;  // what a start aiming at key.targetFps would take now
    std::optional<float> settledUnwritten;  // noted by follow, for writeSettled
    bool nextStartKnown = false;
    bool reportedProblems = false;
    bool writeFailed = false;

    SettledScales read();
};
