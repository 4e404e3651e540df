// What runs inside the window: set-up of physics, render targets, player rig,
// level and behaviours; the per-frame work; and the shutdown.
#pragma once

void levelRunSetup();
void levelRunFrame();
void levelRunShutdown();
