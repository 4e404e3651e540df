/*
 * Reads and rewrites the best-times state file through readStateFile and BestTimes. keep reads the
 * file again just before improving a time, so each write starts from what is on disk at that
 * moment. reportedProblems makes the warnings appear only on the first reading that finds a file.
 */
#include "app/run/BestTimeMemory.h"

#include <utility>

#include "app/run/StateFile.h"
#include "core/Logging.h"
#include "platform/PlayerFiles.h"

namespace fs = std::filesystem;

fs::path bestTimesFile() { return stateFilePath(kBestTimesFileName); }

BestTimeMemory::BestTimeMemory(fs::path file) : path(std::move(file)) {}

BestTimes BestTimeMemory::read() {
    const StateFileText file = readStateFile(path);
    if (!file.found) return {};  // no best yet
    // Set on any first reading that finds the file, even a clean one, so later readings log
    // nothing.
    const bool firstReading = !reportedProblems;
    reportedProblems = true;
    if (file.tooLarge) {
        if (firstReading) mainLogger().warn("{} is not the game's file (too large); no best times are shown", path.u8string());
        return BestTimes::parse("format 999999\n");  // treated as a file not to overwrite
    }
    BestTimes times = BestTimes::parse(file.text);
    if (firstReading && times.laterFormat())
        mainLogger().warn("{} was written by a later version of the game; it is read for nothing and left alone",
                          path.u8string());
    else if (firstReading && times.unreadableLines() > 0)
        mainLogger().warn("{}: {} unreadable line(s) dropped", path.u8string(), times.unreadableLines());
    return times;
}

BestTimeMemory::Outcome BestTimeMemory::keep(const BestTimeKey& key, double seconds) {
    // An empty path keeps nothing and never touches a file.
    if (path.empty()) return Outcome::NotWritten;
    BestTimes times = read();
    if (times.laterFormat()) return Outcome::NotWritten;
    // A time that does not beat the stored one leaves the file unwritten.
    if (!times.improve(key, seconds)) return Outcome::NotBetter;
    std::string error;
    if (!platform::replaceFileContents(path, times.text(), error)) {
        mainLogger().warn("the best time of {} is not kept: {}", key.level, error);
        return Outcome::NotWritten;
    }
    mainLogger().info("best time of {} kept: {:.4f} s ({})", key.level, seconds, path.u8string());
    return Outcome::Kept;
}
