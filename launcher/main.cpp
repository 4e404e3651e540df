// riftstart: plays riftgame level after level; run it from the game folder (or installed, from anywhere).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "InstalledGame.h"
#include "Launcher.h"
#include "core/BuildVersion.h"
#include "platform/PlayerConsole.h"

// The launcher reads no command line, except to say which build it is.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s", versionText("riftstart").c_str());
        return 0;
    }
    try {
        return runLauncher(stdout, gameProgram(kGameProgram));
    } catch (const std::exception& failure) {
        const std::string text = std::string("riftstart stopped on an internal error: ") + failure.what();
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
        showStopMessage(text);
        return 0;
    }
}
