// What the loaded level shows besides its objects: its title, its sky and its hints.
// Set by loadLevel, read by the frame pipeline's last passes and the hint board.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world/LevelDescription.h"

struct LevelPresentation {
    std::string title;  // white space around it removed; empty: no title
    std::optional<SkyDescription> sky;
    std::vector<HintDescription> hints;  // boxes in world units: the level offset is added
    std::optional<MedalTimes> medals;
    std::uint64_t contentHash = 0;  // of the level file's bytes, for the best times (core/BestTimes.h)
};

LevelPresentation& levelPresentation();
void setLevelPresentation(const LevelDescription& level);
