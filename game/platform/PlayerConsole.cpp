#include "platform/PlayerConsole.h"

// A terminal keeps its lines after the game exits, and output is UTF-8 already.
void setUpConsoleOutput() {}

void showStopMessage(const std::string&) {}
