// Program entry of riftgame: settings, window, frame loop, exit code.
#pragma once

int runGame(int argc, char** argv);
