// The passes drawn over the composed picture, one by one for the frame benchmark, the
// way the game's finishing passes draw them: the level's sky, the upscale of a scaled
// scene, the aiming mark (with the sweep of the throw's flight that places it), the
// level title and the goal's flare, fade and text. The title and the goal overlay are
// drawn in every measured frame, although the game shows them only for a few seconds.
#pragma once

void benchSkyPass();
void benchUpscalePass();
void benchAimMark();
void benchTitle();
void benchGoalOverlay();
