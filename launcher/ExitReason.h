// What the launcher tells the player when the game stopped with a code that is no
// level number: the meaning of the code, from the exit-code table in the README.
#pragma once
#include <cstdint>
#include <string>

// One line (without its line end) for an exit code of 40 or more; empty for the others.
std::string exitExplanation(uint32_t code);
// One line for a game ended by a signal or an unhandled exception.
std::string crashExplanation();

// The meaning of one of the game's own stop codes as the README's table words it; null for other codes.
const char* exitCodeMeaning(uint32_t code);
