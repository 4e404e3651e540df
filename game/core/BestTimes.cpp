/*
 * Reads and writes the best-times text and hashes level files. parse walks the text line by line
 * and feeds each well-formed entry through improve, so duplicate lines resolve exactly as a newly
 * set time would. text writes the map back in file-name order, using the same three-word lines
 * that parse accepts.
 */
#include "core/BestTimes.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {
constexpr const char* kExplanation =
    "# The best time of each level: its file, a hash of the file's contents, seconds.\n"
    "# riftgame writes this file when a time improves; a changed level starts without a best.\n";
constexpr const char* kFormatWord = "format";
// Nothing a player sets takes longer; a larger number is not a time of this game.
constexpr double kLongestTime = 359999.0;

// Accepts one to sixteen lowercase hex digits, so the value always fits 64 bits; this is the form
// text writes.
bool parseHash(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
    out = std::strtoull(text.c_str(), nullptr, 16);
    return true;
}

// The whole word must be a number: for "12.5x", end stops at "x" and the word fails. NaN,
// infinities, zero, negatives and anything above kLongestTime are refused.
bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(out) && out > 0.0 && out <= kLongestTime;
}
}  // namespace

// FNV-1a with its standard 64-bit offset basis and prime, taking one byte at a time.
std::uint64_t levelContentHash(const std::string& contents) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : contents) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

BestTimes BestTimes::parse(const std::string& text) {
    BestTimes result;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first, second, third, extra;
        words >> first >> second >> third;
        const bool more = static_cast<bool>(words >> extra);
        // Only a line of exactly two words that starts with "format" is a format line. A lower
        // format falls through and, having no third word, counts as unreadable.
        if (first == kFormatWord && third.empty() && !more) {
            const int format = std::atoi(second.c_str());
            // This is a later game's file, so nothing of it is kept and nothing can be written
            // back over it.
            if (format > kBestTimesFormat) {
                result.later = true;
                result.times.clear();
                return result;
            }
            if (format == kBestTimesFormat) continue;
        }
        std::uint64_t hash = 0;
        double seconds = 0.0;
        if (more || !parseHash(second, hash) || !parseSeconds(third, seconds)) {
            ++result.unreadable;
            continue;
        }
        // Two lines for one level with the same hash keep the faster time. With different hashes
        // the later line wins, since find reports no best for the new hash.
        result.improve({first, hash}, seconds);
    }
    return result;
}

std::optional<double> BestTimes::find(const BestTimeKey& key) const {
    const auto found = times.find(key.level);
    if (found == times.end() || found->second.first != key.hash) return std::nullopt;
    return found->second.second;
}

bool BestTimes::improve(const BestTimeKey& key, double seconds) {
    // The negated test also refuses NaN. A name containing blanks would split into more words and
    // would not read back.
    if (!(seconds > 0.0 && seconds <= kLongestTime) || key.level.empty() ||
        key.level.find_first_of(" \t\r\n") != std::string::npos)
        return false;
    const std::optional<double> kept = find(key);
    // A tie is not an improvement.
    if (kept && *kept <= seconds) return false;
    times[key.level] = {key.hash, seconds};
    return true;
}

std::string BestTimes::text() const {
    std::string out = kExplanation;
    out += std::string(kFormatWord) + " " + std::to_string(kBestTimesFormat) + "\n";
    for (const auto& [level, best] : times) {
        char line[96];
        // The hash goes out as sixteen zero-padded hex digits and the seconds are rounded to four
        // places: 12.34567 is written as 12.3457, and that rounded value is what the next parse
        // reads.
        std::snprintf(line, sizeof line, " %016" PRIx64 " %.4f\n", best.first, best.second);
        out += level + line;
    }
    return out;
}
