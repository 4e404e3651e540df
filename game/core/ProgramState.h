// The run's level number, the exit code it will return, and its window.
#pragma once
#include <cstdint>

struct GLFWwindow;

extern int32_t currentLevel;   // from the command line, fixed for the run
extern int32_t nextLevel;      // becomes the exit code; the last write wins
extern GLFWwindow* mainWindow; // set by checkExitKeys on its first call

// Escape ends the run with 0, digit keys 1-9 with their value.
void checkExitKeys(GLFWwindow* window);

// The one way the game ends its frame loop (exit keys, the goal, the test driver's
// frame limit): nextLevel becomes exitCode and the window is asked to close, so the
// loop stops after the frame in progress. Closing the window through the window
// system is the only other end. Without a window yet, only nextLevel changes.
void endRun(int32_t exitCode);

// Exit codes outside the launcher's 1..39 range, so the launcher stops and the message stays visible.
inline constexpr int kExitStartupFailure = 70;  // window system, window or GL loader failed
inline constexpr int kExitLevelLoadFailure = 65; // the level file cannot be read or is invalid
inline constexpr int kExitUsage = 64;           // bad command-line options
// An exception that escaped start-up or the frame loop, or abort(): never a level number,
// whatever the C runtime would have made of it (Windows' abort() exits with 3).
inline constexpr int kExitInternalError = 71;
