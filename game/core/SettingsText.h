// The text of a settings file with some keys set to new values, for writing back the
// settings a player changed in the game: every other line (comments, blank lines,
// other keys, the order) stays as the player wrote it.
#pragma once
#include <string>
#include <utility>
#include <vector>

// For each (key, value): the line that decides the key when the file is read (its last
// setting line) becomes "key = value"; a key the text does not set gets a line at the
// end. Line ends follow the text's own (CR-LF or LF).
std::string withSettings(const std::string& text, const std::vector<std::pair<std::string, std::string>>& values);

// The key a line of a settings file sets, by the reading rules of Config::parseLine;
// empty for comments, blank lines and lines without a key.
std::string settingKeyOfLine(std::string line);
