/*
 * Builds the rows of the pause screen's level list. readLevelList parses each timed level file and
 * keeps its content hash, medal times and trimmed title, and leaves out any level whose reading
 * throws. levelListRow looks the best time up by file and hash and formats the title with that
 * time and any medal earned.
 */
#include "app/run/LevelList.h"

#include "core/Logging.h"
#include "world/LevelReader.h"
#include "world/LevelSequence.h"

namespace {
// The levels of the game's chain; the sandbox after them has no route to time.
constexpr int kTimedLevels = 3;
}  // namespace

std::vector<LevelListEntry> readLevelList() {
    std::vector<LevelListEntry> entries;
    // Level numbers start at 1, while kLevelFiles is indexed from 0.
    for (int number = 1; number <= kTimedLevels; ++number) {
        LevelListEntry entry;
        entry.number = number;
        entry.file = kLevelFiles[number - 1];
        const std::string path = kLevelFolder + entry.file;
        try {
            const std::string text = readLevelText(path);
            const LevelDescription level = readLevel(text, path);
            // The key is a hash of the file's text, so an edited level no longer matches best
            // times stored for its old content.
            entry.hash = levelContentHash(text);
            entry.medals = level.medals;
            const std::size_t first = level.title.find_first_not_of(" \t\r\n");
            // "  First Steps \n" becomes "First Steps". An empty or all-blank title falls back to
            // "Level 2" for number 2.
            entry.title = first == std::string::npos ? "Level " + std::to_string(number)
                                                     : level.title.substr(first, level.title.find_last_not_of(" \t\r\n") + 1 - first);
        } catch (const std::exception& error) {
            // That level cannot be played either; the digit still says why when pressed.
            mainLogger().debug("level list: {}", error.what());
            // A failed level is skipped, so the list can hold fewer than three entries, with gaps
            // in number.
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string levelListRow(const LevelListEntry& entry, const BestTimes& best) {
    // Times are found by file and hash together; a time stored for another version of the same
    // file does not show.
    const std::optional<double> time = best.find({entry.file, entry.hash});
    if (!time) return entry.title + "   no time yet";
    std::string row = entry.title + "   " + runTimeText(*time);
    const Medal medal = medalFor(*time, entry.medals);
    // Medal::None appends nothing, leaving just the title and time.
    if (medal != Medal::None) row += std::string(" ") + medalName(medal);
    return row;
}
