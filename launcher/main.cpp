// riftstart: plays riftgame level after level; run it from the game folder (or installed, from anywhere).
#include <cstdio>
#include <exception>
#include <string>

#include "InstalledGame.h"
#include "Launcher.h"
#include "platform/PlayerConsole.h"

int main() {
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
