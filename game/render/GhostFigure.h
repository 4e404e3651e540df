// The figure that shows the ghost of the best run: a see-through capsule of the player's
// height with a small visor that faces where the run looked. It is drawn over the finished
// picture (after the sky and the upscale, before the texts), blended, hidden behind the
// scene, and casts no shadow; it is no body of the physics world. The level run builds it
// when a ghost was kept and draws it each frame the ghost is shown.
#pragma once
#include "core/GhostRun.h"

// The program and the two meshes. Needs the GL context.
void createGhostFigure();
// Draws the figure at pose into the window, over what is there.
void drawGhostFigure(const GhostPose& pose);
