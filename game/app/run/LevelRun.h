// What runs inside the window: set-up of physics, render targets, player rig,
// level and behaviours; the per-frame work; and the shutdown.
#pragma once
#include <string>

void levelRunSetup();
void levelRunFrame();
void levelRunShutdown();

// Pausing holds the level where it is: while paused the frame work skips the behaviours,
// the player's walk and the physics step (nothing that counts time runs), the music and
// the cue are held and the pointer is free; the picture and the menu are still drawn.
// setLevelRunPaused is the one switch (P, the pause menu, losing the window's focus, a
// pad's Start all come here); it logs "game paused" / "game resumed".
bool levelRunPaused();
void setLevelRunPaused(bool paused);
void toggleLevelRunPause();

// One line on the level's state, for the pause log and bug reports: frame count,
// the goals' timers and a sum over every object's position.
std::string levelStateSummary();

// render_scale and target_fps as they are now: a fixed scale, or the controller of auto.
void applyRenderScaleSetting();
