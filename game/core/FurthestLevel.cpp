/*
 * Reads and writes the short text that records the furthest level reached, and builds the
 * launcher's greeting from it. Each meaningful line is one word and one integer: a "format" line
 * above kFormat voids the whole text, and the last in-range "reached" line wins.
 */
#include "core/FurthestLevel.h"

#include <sstream>

namespace {
constexpr int kFormat = 1;
constexpr int kHighestLevel = 9;  // the digit keys' reach
}  // namespace

int parseFurthestLevel(const std::string& text) {
    std::istringstream lines(text);
    int reached = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, extra;
        int number = 0;
        // A line must hold exactly a word and an integer. The "#" comment line fails the number
        // read, and "reached 4.5" reads 4 but leaves ".5" as an extra word, so the line is
        // skipped.
        if (!(words >> word >> number) || (words >> extra)) continue;
        // A later format returns 0 at once, even after a valid "reached" line.
        if (word == "format" && number > kFormat) return 0;
        // A line such as "reached 12" is out of range and keeps the earlier value.
        if (word == "reached" && number >= 1 && number <= kHighestLevel) reached = number;
    }
    return reached;
}

bool isLaterFurthestLevelFormat(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        int number = 0;
        // Trailing words do not matter here, unlike in parseFurthestLevel.
        if (words >> word >> number && word == "format" && number > kFormat) return true;
    }
    return false;
}

std::string furthestLevelText(int level) {
    return "# The furthest level played; riftgame writes it, riftstart names it at its start.\nformat " +
           std::to_string(kFormat) + "\nreached " + std::to_string(level) + "\n";
}

std::string furthestLevelGreeting(int level) {
    if (level <= 1) return {};
    const std::string digit = std::to_string(level);
    return "You reached level " + digit + " last time: press " + digit + " while playing to go straight there.";
}
