// F1's help text: shows "gameinfo.txt" and says on the log and on the picture when
// that fails, with the reason and where the file is, so the player can open it by hand.
#pragma once

inline constexpr const char* kGameInfoFile = "gameinfo.txt";

void showGameInfo();

// Once per frame: logs a viewer that has failed since it was started.
void reportGameInfoViewerFailure();
