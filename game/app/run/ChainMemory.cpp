/*
 * Each note reads the chain file, adds one line through withChainLine and replaces the whole file.
 * A file that is not found stays missing, so lines are only written into a file that already
 * exists.
 */
#include "app/run/ChainMemory.h"

#include <string>

#include "app/run/StateFile.h"
#include "core/Logging.h"
#include "platform/PlayerFiles.h"

namespace fs = std::filesystem;

namespace {
void addLine(const fs::path& file, const std::string& line) {
    const StateFileText text = readStateFile(file);
    if (!text.found) return;  // no chain under way
    std::string error;
    // A file too large to be the launcher's is started afresh with this line.
    if (!platform::replaceFileContents(file, withChainLine(text.tooLarge ? std::string() : text.text, line), error))
        mainLogger().warn("the chain's times are not noted: {}", error);
}
}  // namespace

fs::path chainTimesFile() { return stateFilePath(kChainTimesFileName); }

void noteChainStart(const fs::path& file, int level) { addLine(file, chainStartLine(level)); }

void noteChainTime(const fs::path& file, int level, double seconds, bool assisted) {
    addLine(file, chainTimeLine(level, seconds, assisted));
}

std::optional<ChainRun> readFinishedChain(const fs::path& file) {
    const StateFileText text = readStateFile(file);
    // A file that is too large gives no finished chain instead of being parsed.
    if (!text.found || text.tooLarge) return std::nullopt;
    return finishedChain(text.text);
}
