// How riftgame ends when something inside it goes wrong: an exception that escapes
// start-up or the frame loop, std::terminate, or abort() (SIGABRT). Each ends the
// process with kExitInternalError and one critical line, on every system, so the
// launcher stops instead of reading the C runtime's own code (3 on Windows) as a level.
#pragma once
#include <string>

inline constexpr const char* kInternalErrorLine = "the game stopped on an internal error: ";

// SIGABRT and std::terminate: the critical line, the player's stop message, then exit.
// Called first thing in runGame.
void installAbnormalEndHandlers();

// The critical line kInternalErrorLine + reason and the player's stop message;
// returns kExitInternalError for runGame to return.
int stopOnInternalError(const std::string& reason);
