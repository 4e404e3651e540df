// What the sandbox shows after a chain of levels 1 to 3 played from the launcher: each
// level's time, their sum and the sum of the best times, for the first seconds of the
// sandbox (under its title) and on its pause screen's line. The level run sets it once
// at the start; the finishing passes draw it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/ChainTimes.h"

// bestSum: the sum of the three levels' best times, when every one has a best.
// Logs the lines once.
void showChain(const ChainRun& run, const std::optional<double>& bestSum);
// The lines shown, top to bottom; empty when no chain was just played.
const std::vector<std::string>& chainLines();
// The sums on one line, for the pause screen; empty when no chain was just played.
std::string chainSumsLine();

// levelSeconds: how long the level has been played; the lines fade out after a while.
class ScreenOverlay;
void drawChain(ScreenOverlay& overlay, float levelSeconds);
