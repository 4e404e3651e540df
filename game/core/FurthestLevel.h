// The furthest level the player has reached, as the text of "furthest-level.txt" in
// the state folder: the game notes each level it starts (app/run/FurthestLevelMemory.h),
// the launcher reads it at its start to say where the player got to and which digit
// takes them back there.
#pragma once
#include <string>

inline constexpr const char* kFurthestLevelFileName = "furthest-level.txt";

// The level the text names (1 to 9, the levels a digit key starts), or 0 for none: no
// text, no "reached" line, a number out of range, a later format.
int parseFurthestLevel(const std::string& text);
std::string furthestLevelText(int level);
// The text names a format above this game's: it is not overwritten.
bool isLaterFurthestLevelFormat(const std::string& text);

// What the launcher says at its start when a level beyond the first was reached.
std::string furthestLevelGreeting(int level);
