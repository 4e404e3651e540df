// riftgame: plays one level and exits with the number of the level to play next.
#include "app/run/GameMain.h"

int main(int argc, char** argv) { return runGame(argc, argv); }
