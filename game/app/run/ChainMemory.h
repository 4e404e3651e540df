// The game's side of the launcher's chain file (core/ChainTimes.h): a level run notes its
// start and its time to the goal there, but only while the file exists (the launcher made
// it; a game started on its own writes nothing), and reads whether a chain of levels 1 to 3
// has just ended, for the sandbox to show.
#pragma once
#include <filesystem>
#include <optional>

#include "core/ChainTimes.h"

// The file in the player's state folder; empty where the system names no such folder.
std::filesystem::path chainTimesFile();

// Adds the level's start, or its time, to the file when it exists.
void noteChainStart(const std::filesystem::path& file, int level);
void noteChainTime(const std::filesystem::path& file, int level, double seconds, bool assisted);

std::optional<ChainRun> readFinishedChain(const std::filesystem::path& file);
