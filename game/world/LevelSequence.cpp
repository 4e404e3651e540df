/*
 * Maps a run's level number to a level file name, logging the choice; zero, negative and too-high
 * numbers fall back to the default file.
 */
#include "world/LevelSequence.h"

#include "core/Logging.h"

std::string selectLevelFile(int32_t levelNumber) {
    spdlog::logger& log = mainLogger();
    if (levelNumber <= 0) {
        log.info(std::string("loading default level ") + kDefaultLevelFile);
        return kDefaultLevelFile;
    }
    // Numbers 1 to 4 index kLevelFiles from zero, so 2 gives "level02.xml".
    if (levelNumber <= 4) {
        const char* name = kLevelFiles[levelNumber - 1];
        log.info(std::string("loading level ") + name);
        return name;
    }
    log.info(std::string("level number to high loading ") + kDefaultLevelFile + " instead");
    return kDefaultLevelFile;
}
