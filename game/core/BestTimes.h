// The player's best time for each level, as the text of "best-times.txt" in the state
// folder: a format line, then one line per level, keyed by the level file's name and a
// hash of its contents (a changed level starts without a best). Only the text lives
// here; app/run/BestTimeMemory.h reads and writes the file.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

inline constexpr const char* kBestTimesFileName = "best-times.txt";
inline constexpr int kBestTimesFormat = 1;

// FNV-1a, 64 bits, of a level file's bytes: enough to tell an edited level from the
// one a time was set on; nothing here needs to resist a forger.
std::uint64_t levelContentHash(const std::string& contents);

struct BestTimeKey {
    std::string level;        // "level01.xml"
    std::uint64_t hash = 0;   // levelContentHash of its contents
};

class BestTimes {
public:
    // Reads the file's text. A line that cannot be read is skipped and counted; a format
    // line above kBestTimesFormat marks the file as a later game's (laterFormat), which
    // is then read for nothing and must not be overwritten. Never fails.
    static BestTimes parse(const std::string& text);

    std::optional<double> find(const BestTimeKey& key) const;
    // Keeps seconds for key when it beats what is kept (or nothing is); true when it did.
    // A best of the same level with other contents goes: that level is no more.
    bool improve(const BestTimeKey& key, double seconds);

    // Every level's best, by file name (the current contents' or not: the pause screen
    // lists what the player did, and checks the hash itself where it matters).
    const std::map<std::string, std::pair<std::uint64_t, double>>& all() const { return times; }

    std::string text() const;
    int unreadableLines() const { return unreadable; }
    bool laterFormat() const { return later; }

private:
    std::map<std::string, std::pair<std::uint64_t, double>> times;  // level -> (hash, seconds)
    int unreadable = 0;
    bool later = false;
};
