// The four passes of every frame: shadow cube map, geometry into the G-buffer,
// ambient occlusion, composition into the window. The level run calls
// setupCamera, then createRenderTargets at start-up and renderFrame every frame.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

extern int32_t renderMode;   // 0 SSAO on, 1 SSAO off, 2 SSAO only (F7)

// Render targets, shadow/SSAO/composition programs, kernel, noise and quad.
void createRenderTargets();
void renderFrame();

// The passes of renderFrame, in its order (the SSAO pass is skipped in renderMode 1).
// The level run draws the sky and the screen overlays over it (FinishingPasses.h).
void renderShadowPass();
void renderGeometryPass();
void renderSsaoPass();
void renderCompositionPass();
