/*
 * Builds and reads the chain's times file, a log of "start N" and "level N seconds [assisted]"
 * lines under a header. withChainLine rewrites the whole file with each new line and keeps only
 * the latest entries. finishedChain looks at the end of the log for one complete run through every
 * level.
 */
#include "core/ChainTimes.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {
constexpr const char* kExplanation =
    "# The levels of the chain riftstart is playing: each start, and each time to the goal in seconds.\n"
    "# riftstart writes this file when it starts and removes it when it ends.\n";
// Enough for a chain and what a player may do in the sandbox after it.
constexpr std::size_t kLinesKept = 40;
constexpr double kLongestTime = 359999.0;

// Keeps entry lines only: comments, blanks and format lines are dropped, after any trailing \r is
// stripped.
std::vector<std::string> entryLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line.rfind("format ", 0) == 0) continue;
        lines.push_back(line);
    }
    return lines;
}

bool isStart(const std::string& line, int level) { return line == chainStartLine(level); }

// "level N seconds [assisted]" for level N: its seconds.
std::optional<double> timeOf(const std::string& line, int level, bool& assisted) {
    std::istringstream words(line);
    std::string word, mark, extra;
    int number = 0;
    double seconds = 0.0;
    // The line needs exactly three words, optionally followed by the word "assisted"; any other
    // tail refuses it. The seconds must be in (0, kLongestTime].
    if (!(words >> word >> number >> seconds) || word != "level" || number != level) return std::nullopt;
    if (words >> mark) {
        if (mark != "assisted" || (words >> extra)) return std::nullopt;
        // The flag is only ever set, never cleared, so one assisted level marks the whole run
        // assisted.
        assisted = true;
    }
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > kLongestTime) return std::nullopt;
    return seconds;
}
}  // namespace

std::string chainTimesStart() { return std::string(kExplanation) + "format " + std::to_string(kChainTimesFormat) + "\n"; }

std::string chainStartLine(int level) { return "start " + std::to_string(level); }

std::string chainTimeLine(int level, double seconds, bool assisted) {
    char line[64];
    std::snprintf(line, sizeof line, "level %d %.4f%s", level, seconds, assisted ? " assisted" : "");
    return line;
}

std::optional<ChainRun> finishedChain(const std::string& text) {
    // A later format is not read: its lines may mean something else.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        int format = 0;
        // A format line naming another format, anywhere in the text, refuses the whole file.
        if (std::sscanf(line.c_str(), "format %d", &format) == 1 && format != kChainTimesFormat) return std::nullopt;
    }
    const std::vector<std::string> lines = entryLines(text);
    // A run is a start and a time for each level, then the start of the level after the last. With
    // three levels that would be seven lines: start 1, level 1, start 2, level 2, start 3, level
    // 3, start 4.
    const std::size_t needed = 2 * kChainLevels + 1;
    if (lines.size() < needed) return std::nullopt;
    // Only the last entries count, so earlier abandoned attempts in the log do not matter; any
    // line after the closing start would.
    const std::size_t first = lines.size() - needed;
    ChainRun run;
    for (int level = 1; level <= kChainLevels; ++level) {
        const std::size_t at = first + 2 * static_cast<std::size_t>(level - 1);
        if (!isStart(lines[at], level)) return std::nullopt;
        const std::optional<double> seconds = timeOf(lines[at + 1], level, run.assisted);
        if (!seconds) return std::nullopt;
        run.seconds[level - 1] = *seconds;
    }
    if (!isStart(lines.back(), kChainLevels + 1)) return std::nullopt;
    return run;
}

std::string withChainLine(const std::string& text, const std::string& line) {
    std::vector<std::string> lines = entryLines(text);
    lines.push_back(line);
    // Keeps the newest kLinesKept entries: with 40 already there, adding one drops the oldest.
    const std::size_t from = lines.size() > kLinesKept ? lines.size() - kLinesKept : 0;
    // The header and format line are written fresh each time, so older comment and format lines do
    // not pile up.
    std::string out = chainTimesStart();
    for (std::size_t i = from; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}
