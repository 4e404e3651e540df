#include "app/run/BestTimeMemory.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/Logging.h"
#include "platform/PlayerFiles.h"

namespace fs = std::filesystem;

namespace {
// A line per level: a few hundred bytes. Something far larger is not the game's file.
constexpr std::uintmax_t kLargestFile = 64 * 1024;
}  // namespace

fs::path bestTimesFile() {
    const fs::path folder = platform::playerStateFolder();
    return folder.empty() ? fs::path() : folder / kBestTimesFileName;
}

BestTimeMemory::BestTimeMemory(fs::path file) : path(std::move(file)) {}

BestTimes BestTimeMemory::read() {
    if (path.empty()) return {};
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return {};  // no best yet
    const bool firstReading = !reportedProblems;
    reportedProblems = true;
    if (size > kLargestFile) {
        if (firstReading) mainLogger().warn("{} is not the game's file (too large); no best times are shown", path.u8string());
        return BestTimes::parse("format 999999\n");  // treated as a file not to overwrite
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    BestTimes times = BestTimes::parse(text.str());
    if (firstReading && times.laterFormat())
        mainLogger().warn("{} was written by a later version of the game; it is read for nothing and left alone",
                          path.u8string());
    else if (firstReading && times.unreadableLines() > 0)
        mainLogger().warn("{}: {} unreadable line(s) dropped", path.u8string(), times.unreadableLines());
    return times;
}

BestTimeMemory::Outcome BestTimeMemory::keep(const BestTimeKey& key, double seconds) {
    if (path.empty()) return Outcome::NotWritten;
    BestTimes times = read();
    if (times.laterFormat()) return Outcome::NotWritten;
    if (!times.improve(key, seconds)) return Outcome::NotBetter;
    std::string error;
    if (!platform::replaceFileContents(path, times.text(), error)) {
        mainLogger().warn("the best time of {} is not kept: {}", key.level, error);
        return Outcome::NotWritten;
    }
    mainLogger().info("best time of {} kept: {:.4f} s ({})", key.level, seconds, path.u8string());
    return Outcome::Kept;
}
