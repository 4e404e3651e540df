// What the player sees of the console of riftgame and riftstart (the launcher builds
// these files in too). On Windows both are console programs: the game started from
// the launcher or from Explorer gets a console window of its own, which closes the
// moment the game exits, and a double-clicked launcher hides its own; a reason
// printed there just before a stop is gone before anyone reads it. On Linux a game or
// launcher started from the desktop menu has no terminal at all: the same words go to
// a message box there.
#pragma once
#include <string>

// Console output in UTF-8 (paths and system messages with accents stay readable);
// the console's previous code page comes back when the process exits.
void setUpConsoleOutput();

// The reason the game stops, in a message box, when the console it was printed to
// is hidden or closes with the game; nothing when a console stays open or the
// output goes to a file or pipe (someone is reading it there). On Linux: a box when
// neither standard output nor standard input is a terminal.
void showStopMessage(const std::string& text);

// Linux: when this environment variable names a file, the box's title and words are
// appended to it instead of a box shown (unattended runs: tests, benchmarks, soaks).
inline constexpr const char* kStopMessageFileVariable = "RIFT_STOP_MESSAGE_FILE";
