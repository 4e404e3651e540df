// riftstart's loop: play the game level after level through its exit code.
#pragma once
#include <cstdio>
#include <string>

#include "ProcessRunner.h"

#ifdef _WIN32
inline constexpr const char* kGameProgram = ".\\bin\\riftgame.exe";
#else
inline constexpr const char* kGameProgram = "./bin/riftgame";
#endif

// Runs the game from level 1 until it returns 0, a number of 40 or more, or
// cannot be started or ends by a signal. Writes its lines to out. Returns 0.
int runLauncher(FILE* out, const std::string& gameProgram = kGameProgram);
