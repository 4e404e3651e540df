// A few lines for the player over the picture for some seconds, when something they
// asked for could not be done (F1's help text): a player who started the game from the
// desktop's menu has no console to read the log in. The time runs on the frame clock,
// so a test's made-up clock times it as well.
#pragma once
#include <string>
#include <vector>

class ScreenOverlay;

inline constexpr double kFailureNoticeSeconds = 6.0;

// Replaces the notice shown; it stays kFailureNoticeSeconds from the frame it is first drawn in.
void showFailureNotice(std::vector<std::string> lines);
// Over everything else, in play and in the menus; `clock` is this frame's clock reading.
void drawFailureNotice(ScreenOverlay& overlay, double clock);
// A notice is up (it changes the picture as its time runs out).
bool failureNoticeShown();
