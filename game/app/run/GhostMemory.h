// Keeps the ghost of each level's best run between runs, in the player's state folder
// beside "best-times.txt": one file per level, "best-run-level01.ghost" for
// "level01.xml" (core/GhostRun.h has its bytes). TimeTrial reads it when the level
// starts and writes it when the run's time is kept as the best. A missing file means no
// ghost; a broken or foreign one is warned about once and ignored.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "core/GhostRun.h"

// The ghost file of levelFile ("level01.xml") beside the best times' file; empty without one.
std::filesystem::path ghostFile(const std::filesystem::path& bestTimesFile, const std::string& levelFile);

// The ghost kept for key, if the file holds one for exactly that level.
std::optional<GhostRun> readGhost(const std::filesystem::path& file, const BestTimeKey& key);

// Writes run atomically, under a name of this writer's own; a file of a later format is
// left alone. False (and one log line) when it is not written.
bool keepGhost(const std::filesystem::path& file, const GhostRun& run);
