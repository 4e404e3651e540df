// What the loaded level shows besides its objects: its title and its sky.
// Set by loadLevel, read by the frame pipeline's last passes.
#pragma once
#include <optional>
#include <string>

#include "world/LevelDescription.h"

struct LevelPresentation {
    std::string title;  // white space around it removed; empty: no title
    std::optional<SkyDescription> sky;
};

LevelPresentation& levelPresentation();
void setLevelPresentation(const LevelDescription& level);
