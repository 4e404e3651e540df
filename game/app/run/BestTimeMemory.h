// Keeps the player's best time of each level between runs, in
// platform::playerStateFolder()/"best-times.txt" (core/BestTimes.h has its text). The
// level run makes one per run and hands it the finished time; the pause screen's level
// list reads every level's best through it. A missing, broken or unwritable file only
// means no best is shown or kept: the game plays on.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "core/BestTimes.h"

// The file in the player's state folder; empty where the system names no such folder.
std::filesystem::path bestTimesFile();

class BestTimeMemory {
public:
    // An empty file path remembers nothing.
    explicit BestTimeMemory(std::filesystem::path file);

    // Everything the file holds now. The first reading of a run logs one line when the
    // file had unreadable lines (they are dropped at the next write) or is a later game's.
    BestTimes read();

    enum class Outcome { Kept, NotBetter, NotWritten };
    // Writes seconds as key's best when it beats the file's (read again just before, so
    // another game's write in between is kept): atomically, under a name of this writer's
    // own. A later format's file is left alone (NotWritten); a failed write is logged.
    Outcome keep(const BestTimeKey& key, double seconds);

    const std::filesystem::path& file() const { return path; }

private:
    std::filesystem::path path;
    bool reportedProblems = false;
};
