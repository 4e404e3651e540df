// How riftgame ends when something inside it goes wrong: an exception that escapes
// start-up or the frame loop, std::terminate, or abort() (SIGABRT). Each ends the
// process with kExitInternalError and one critical line, on every system, so the
// launcher stops instead of reading the C runtime's own code (3 on Windows) as a level.
#pragma once
#include <string>

inline constexpr const char* kInternalErrorLine = "the game stopped on an internal error: ";

// SIGABRT, std::terminate and exit() from anywhere but runGame's own return (Xlib's
// answer to a lost display is exit(1), a level number): the critical line, the player's
// stop message, then exit with kExitInternalError. Called first thing in runGame.
void installAbnormalEndHandlers();

// runGame is about to return its exit code: from here on exit() is the game's own choice.
void acceptExitCode();

// The window system's display connection is gone: the critical line kDisplayLostLine,
// then exit with kExitInternalError. Installed as the platform's display-lost handler.
[[noreturn]] void stopOnLostDisplay();

inline constexpr const char* kDisplayLostLine =
    "the game stopped: the connection to the display was lost (the display server ended or the session closed)";

// The critical line kInternalErrorLine + reason and the player's stop message;
// returns kExitInternalError for runGame to return.
int stopOnInternalError(const std::string& reason);
