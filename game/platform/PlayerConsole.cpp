#include "platform/PlayerConsole.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <SDL2/SDL.h>
#include <unistd.h>

namespace {

// "riftgame" or "riftstart": the running program's file name.
std::string programName() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("Tessarite Conflict") : self.filename().string();
}

// Started from a desktop menu or a file manager, the output goes to a log nobody
// reads, or nowhere; from a terminal (even with the output redirected, the keyboard is
// still a terminal) the player sees the lines.
bool nobodyReadsTheConsole() { return !isatty(STDOUT_FILENO) && !isatty(STDIN_FILENO); }

}  // namespace

// A terminal keeps its lines after the game exits, and output is UTF-8 already.
void setUpConsoleOutput() {}

void showStopMessage(const std::string& text) {
    if (!nobodyReadsTheConsole()) return;
    const std::string title = programName();
    // Unattended runs (tests, benchmarks) read the box's words from a file instead of
    // waiting for a person to close it.
    const char* boxFile = std::getenv(kStopMessageFileVariable);
    if (boxFile && *boxFile) {
        if (FILE* file = std::fopen(boxFile, "a")) {
            std::fprintf(file, "%s\n%s\n", title.c_str(), text.c_str());
            std::fclose(file);
        }
        return;
    }
    // Needs no SDL_Init; without a display it fails at once and the words stay on the console only.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}
