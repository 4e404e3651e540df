// riftstart: plays riftgame level after level; run it from the game folder (or installed, from anywhere).
#include <cstdio>

#include "InstalledGame.h"
#include "Launcher.h"

int main() { return runLauncher(stdout, gameProgram(kGameProgram)); }
