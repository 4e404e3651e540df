// Notes the furthest level the player has reached in the state folder
// (platform::playerStateFolder()/"furthest-level.txt", core/FurthestLevel.h): the level
// run calls it once at its start, so a player who quits by accident loses nothing.
#pragma once
#include <filesystem>

// Writes level when it is beyond what the file holds (atomically); a failure is logged
// and changes nothing else. An empty path, or a level outside 1..9, notes nothing.
void noteLevelReached(const std::filesystem::path& file, int level);

// The file in the player's state folder; empty where the system names no such folder.
std::filesystem::path furthestLevelFile();
