/*
 * Reads and writes the ghost of a level's best run. ghostFile derives the ghost's path beside the
 * best-times file. readGhost loads that file within a size bound and decodes it for one key.
 * keepGhost replaces the file with the encoded run unless the file already there decodes as a
 * later format. Every failure is logged once and becomes an empty optional or false, so the caller
 * carries on without a ghost.
 */
#include "app/run/GhostMemory.h"

#include "app/run/StateFile.h"
#include "core/Logging.h"
#include "platform/PlayerFiles.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kGhostFilePrefix = "best-run-";
constexpr const char* kGhostFileSuffix = ".ghost";
// The longest ghost's poses and its header; anything larger is not the game's file.
constexpr std::uintmax_t kLargestGhostFile = kMostGhostPoses * 20 + 1024;
}  // namespace

fs::path ghostFile(const fs::path& bestTimesFile, const std::string& levelFile) {
    // Without a best-times file there is no ghost file, and readGhost and keepGhost both treat the
    // empty path as "nothing to do".
    if (bestTimesFile.empty()) return {};
    // stem() drops both folder and extension: "/s/best-times.txt" with "maps/level01.xml" gives
    // "/s/best-run-level01.ghost".
    return bestTimesFile.parent_path() / (kGhostFilePrefix + fs::path(levelFile).stem().string() + kGhostFileSuffix);
}

std::optional<GhostRun> readGhost(const fs::path& file, const BestTimeKey& key) {
    if (file.empty()) return std::nullopt;
    // The bound lets readStateFile report tooLarge for an oversized file instead of handing back
    // its text.
    const StateFileText read = readStateFile(file, kLargestGhostFile);
    if (!read.found) return std::nullopt;  // no best run yet
    if (read.tooLarge) {
        mainLogger().warn("{} is not the game's file (too large); no ghost is shown", file.u8string());
        return std::nullopt;
    }
    GhostReading reading = decodeGhostRun(read.text, key);
    if (!reading.run) {
        mainLogger().warn("{}: {}; no ghost is shown", file.u8string(), reading.problem);
        return std::nullopt;
    }
    mainLogger().info("ghost of the best run: {} poses ({:.2f} s) from {}", reading.run->poses.size(),
                      static_cast<double>(reading.run->poses.size() - 1) / kGhostPosesPerSecond, file.u8string());
    return std::move(reading.run);
}

bool keepGhost(const fs::path& file, const GhostRun& run) {
    if (file.empty() || run.poses.empty()) return false;
    const StateFileText before = readStateFile(file, kLargestGhostFile);
    // Only a file that was found and is within the bound is checked. A missing, oversized or
    // undecodable one is simply overwritten.
    if (before.found && !before.tooLarge && decodeGhostRun(before.text, run.key).laterFormat) {
        mainLogger().info("{} was written by a later version of the game: left alone", file.u8string());
        return false;
    }
    std::string error;
    // On failure replaceFileContents fills error, which goes into the single warning.
    if (!platform::replaceFileContents(file, run.encode(), error)) {
        mainLogger().warn("the ghost of {} is not kept: {}", run.key.level, error);
        return false;
    }
    mainLogger().info("ghost of {} kept: {} poses ({})", run.key.level, run.poses.size(), file.u8string());
    return true;
}
