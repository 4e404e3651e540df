// What is drawn over the composed picture every frame: the level's sky where no
// geometry is, the aiming mark, the level's title at its start, and the goal's
// flare and fade-out once the ball has hit it. Nothing of it in the "occlusion
// only" mode (F7), which shows the grey occlusion term alone.
#pragma once
#include <string>

#include "app/AimMark.h"

class ScreenOverlay;
class UpdateModulePlayerBall;

// Seconds the title stays, and how long of that it takes to fade out.
inline constexpr float kTitleSeconds = 4.5f;
inline constexpr float kTitleFadeSeconds = 1.0f;
inline constexpr const char* kGoalReachedText = "Goal reached!";

void createFinishingPasses(int width, int height);
// Once per frame, drawn or not: the title's clock.
void advanceFinishingPasses();
void renderFinishingPasses();

// Font size in pixels of one overlay line: a fifteenth of the window height, smaller
// when the line would not fit. The frame benchmark draws its overlays with it too.
float overlayTextSize(const std::string& text, ScreenOverlay& overlay);
// The flight a throw would take now: from the hand along the player's view, under the world's gravity.
ThrowFlight currentThrowFlight(const UpdateModulePlayerBall& ball);
