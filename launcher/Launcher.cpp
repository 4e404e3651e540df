#include "Launcher.h"

#include <cstdint>

#include "ExitReason.h"

int runLauncher(FILE* out, const std::string& gameProgram) {
    hideConsoleWindow();
    std::fprintf(out, "start\n");
    std::fflush(out);

    uint32_t level = 1;
    do {
        const ProcessResult result = runAndWait(gameProgram, {std::to_string(static_cast<int32_t>(level))});
        if (result.outcome == ProcessResult::Outcome::NotStarted) {
            std::fprintf(out, "cannot start %s: %s\n", gameProgram.c_str(), result.error.c_str());
            std::fflush(out);
            return 0;
        }
        if (result.outcome == ProcessResult::Outcome::Signalled) {
            std::fprintf(out, "the game was ended by %s; stopping\n%s\n", describeAbnormalEnd(result.code).c_str(),
                         crashExplanation().c_str());
            std::fflush(out);
            return 0;
        }
        // The exit status keeps only 8 bits here: a game exiting with -1 reads as 255, which also stops the loop.
        level = static_cast<uint32_t>(result.code);
        std::fprintf(out, "exit last code %u\n", level);
        const std::string explanation = exitExplanation(level);
        if (!explanation.empty()) std::fprintf(out, "%s\n", explanation.c_str());
        std::fflush(out);
    } while (level != 0 && level < 40);
    return 0;
}
