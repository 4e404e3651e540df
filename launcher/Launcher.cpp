#include "Launcher.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "ExitReason.h"
#include "core/ChainTimes.h"
#include "core/FurthestLevel.h"
#include "platform/PlayerConsole.h"
#include "platform/PlayerFiles.h"

namespace {

// The launcher's last line, also where a player who double-clicked it can read it
// (its console is hidden by then).
int stopWithMessage(FILE* out, const std::string& text) {
    std::fprintf(out, "%s\n", text.c_str());
    std::fflush(out);
    showStopMessage(text);
    return 0;
}

// Where the player got to last time, so that a quit by accident costs nothing: the
// game notes each level it starts in the state folder.
std::string furthestLevelNote() {
    const std::filesystem::path folder = platform::playerStateFolder();
    if (folder.empty()) return {};
    std::ifstream in(folder / kFurthestLevelFileName, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return furthestLevelGreeting(parseFurthestLevel(text.str()));
}

// The chain's times while the launcher runs: each game notes its level's start and its
// time to the goal in the file, and the sandbox after level 3 shows the chain's times.
// Made afresh at the start (a file left by a launcher that did not end is no part of
// this chain) and removed at the end, however the launcher ends.
class ChainFile {
public:
    ChainFile() {
        const std::filesystem::path folder = platform::playerStateFolder();
        if (folder.empty()) return;
        std::string error;
        if (platform::replaceFileContents(folder / kChainTimesFileName, chainTimesStart(), error)) path = folder / kChainTimesFileName;
    }
    ~ChainFile() {
        std::error_code ignored;  // nothing to remove is fine
        if (!path.empty()) std::filesystem::remove(path, ignored);
    }
    ChainFile(const ChainFile&) = delete;
    ChainFile& operator=(const ChainFile&) = delete;

private:
    std::filesystem::path path;
};

}  // namespace

int runLauncher(FILE* out, const std::string& gameProgram) {
    setUpConsoleOutput();
    hideConsoleWindow();
    std::fprintf(out, "start\n");
    const std::string note = furthestLevelNote();
    if (!note.empty()) std::fprintf(out, "%s\n", note.c_str());
    std::fflush(out);

    const ChainFile chain;
    uint32_t level = 1;
    do {
        const ProcessResult result = runAndWait(gameProgram, {std::to_string(static_cast<int32_t>(level))});
        if (result.outcome == ProcessResult::Outcome::NotStarted)
            return stopWithMessage(out, "cannot start " + gameProgram + ": " + result.error);
        if (result.outcome == ProcessResult::Outcome::Signalled)
            return stopWithMessage(out, "the game was ended by " + describeAbnormalEnd(result.code) + "; stopping\n" +
                                            crashExplanation());
        // The exit status keeps only 8 bits here: a game exiting with -1 reads as 255, which also stops the loop.
        level = static_cast<uint32_t>(result.code);
        std::fprintf(out, "exit last code %u\n", level);
        const std::string explanation = exitExplanation(level);
        if (!explanation.empty()) std::fprintf(out, "%s\n", explanation.c_str());
        std::fflush(out);
    } while (level != 0 && level < 40);
    return 0;
}
