// The passes drawn over the composed picture, one by one for the frame benchmark, the
// way the game's finishing passes draw them: the level's sky (at scale 1), the upscale
// of a scaled scene with the sky behind it, the aiming mark (with the sweep of the throw's flight that places it), the
// level title and the goal's flare, fade and text. The title and the goal overlay are
// drawn in every measured frame, although the game shows them only for a few seconds.
#pragma once

void benchSkyPass();
void benchUpscalePass();
// The same upscale by a filtered framebuffer blit of the scene's drawn part, the cheapest
// path a driver may have; for comparison only (the sky is already in the scene target).
void benchUpscaleByBlit();
void benchAimMark();
void benchTitle();
void benchGoalOverlay();
// The ghost of a best run standing 4 units ahead of the camera, facing it.
void benchGhost();
