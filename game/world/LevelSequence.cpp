#include "world/LevelSequence.h"

#include "core/Logging.h"
#include "core/ProgramState.h"

std::string selectLevelFile() {
    spdlog::logger& log = mainLogger();
    if (currentLevel <= 0) {
        log.info(std::string("loading default level ") + kDefaultLevelFile);
        return kDefaultLevelFile;
    }
    if (currentLevel <= 4) {
        const char* name = kLevelFiles[currentLevel - 1];
        log.info(std::string("loading level ") + name);
        return name;
    }
    log.info(std::string("level number to high loading ") + kDefaultLevelFile + " instead");
    return kDefaultLevelFile;
}
