// What is drawn over the composed picture every frame: the level's sky where no
// geometry is, the aiming mark, the level's title at its start, and the goal's
// flare and fade-out once the ball has hit it. Nothing of it in the "occlusion
// only" mode (F7), which shows the grey occlusion term alone. While the level is paused
// only the pause menu goes over the picture. The level run creates them once and renders
// them every frame after the frame pipeline.
#pragma once
#include <string>

#include "app/screens/AimMark.h"
#include "app/screens/OverlayText.h"

class PauseMenu;
class ScreenOverlay;
class UpdateModulePlayerBall;

// Seconds the title stays, and how long of that it takes to fade out.
inline constexpr float kTitleSeconds = 4.5f;
inline constexpr float kTitleFadeSeconds = 1.0f;
inline constexpr const char* kGoalReachedText = "Goal reached!";

void createFinishingPasses(int width, int height);
// Once per frame, drawn or not: the title's clock (paused: it stands).
void advanceFinishingPasses(bool paused);
// The scene's last pass after the frame pipeline: the sky, or the upscale that brings a
// scaled scene to the window. The composed scene is then in the window.
void finishScene();
// Everything over the composed scene, and a failure's notice (FailureNotice.h) over all.
// paused: the level is paused, and `menu` (when given) is drawn over the dimmed picture.
// clock: this frame's clock reading, paused or not.
void renderOverlays(bool paused, const PauseMenu* menu, double clock);

// The flight a throw would take now: from the hand along the player's view, under the world's gravity.
ThrowFlight currentThrowFlight(const UpdateModulePlayerBall& ball);
