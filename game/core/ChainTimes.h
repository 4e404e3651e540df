// The times of one chain of levels played from the launcher, as the text of
// "chain-times.txt" in the state folder: the launcher writes its first line when it
// starts and removes the file when it ends; each game it starts adds a line when its
// level starts ("start 2") and one when the ball hits the goal ("level 2 41.2833").
// The sandbox after level 3 reads from the last lines whether levels 1, 2 and 3 were
// just played one after the other, each from its start to its goal.
#pragma once
#include <array>
#include <optional>
#include <string>

inline constexpr const char* kChainTimesFileName = "chain-times.txt";
inline constexpr int kChainTimesFormat = 1;
// The levels a chain times; the sandbox that follows shows them.
inline constexpr int kChainLevels = 3;

// The file as the launcher starts it: a comment and the format line.
std::string chainTimesStart();
std::string chainStartLine(int level);
// assisted: played with an assist (slower game speed), shown as such.
std::string chainTimeLine(int level, double seconds, bool assisted);

struct ChainRun {
    std::array<double, kChainLevels> seconds{};
    bool assisted = false;
};

// Levels 1 to 3 played in a row up to the start of the level after them, which is the
// last line: start 1, level 1, start 2, level 2, start 3, level 3, start 4. Anything
// else between them (a level started again, another level chosen) is no chain.
std::optional<ChainRun> finishedChain(const std::string& text);

// The file with line added, keeping only its last lines: a long session of the sandbox
// and its digits must not grow it without end.
std::string withChainLine(const std::string& text, const std::string& line);
