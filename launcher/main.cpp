// riftstart: plays riftgame level after level; run it from the game folder.
#include <cstdio>

#include "Launcher.h"

int main() { return runLauncher(stdout); }
