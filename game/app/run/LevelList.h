// The pause screen's list of the game's levels, each with the player's best time and
// its medal: the level files are read once when the level run starts (their hash keys
// the best times, their <times> the medals); the best times are read again whenever
// the pause screen opens, so a best set in this run shows at once.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BestTimes.h"
#include "core/RunTime.h"

struct LevelListEntry {
    int number = 0;               // the digit that starts it
    std::string file;             // "level01.xml"
    std::string title;            // the level's own title, or "Level N"
    std::uint64_t hash = 0;
    std::optional<MedalTimes> medals;
};

// The levels 1 to 3 as they are in the level folder; a file that cannot be read is left out.
std::vector<LevelListEntry> readLevelList();

// "Level 1 - First Steps   0:42.31 gold", "Level 2 - ...   no time yet".
std::string levelListRow(const LevelListEntry& entry, const BestTimes& best);
