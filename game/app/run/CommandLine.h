// The game's command line: an optional level number first, then options for
// level authors and for tests (never needed in normal play).
#pragma once
#include <cstdint>
#include <string>

#include "app/driver/TestDriver.h"

struct CommandLine {
    bool hasLevel = false;
    int32_t level = 0;
    bool showHelp = false;
    bool showVersion = false;
    std::string checkLevelPath;  // --check-level FILE
    bool glDebugOutput = false;  // --gl-debug
    std::string programsFolder;  // --write-programs FOLDER
    TestDriverOptions driver;
};

// atoi rules (leading blanks, sign, digits; anything else gives 0), without overflow.
int32_t parseLevelNumber(const char* text);
// False with a message in error on an unknown or malformed option.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);
const char* usageText();
