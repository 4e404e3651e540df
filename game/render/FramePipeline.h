// The four passes of every frame: shadow cube map, geometry into the G-buffer,
// ambient occlusion, composition into the window. The level run calls
// setupCamera, then createRenderTargets at start-up and renderFrame every frame.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "render/RenderTargets.h"  // the render scale

struct SkyDescription;

extern int32_t renderMode;   // 0 SSAO on, 1 SSAO off, 2 SSAO only (F7)

// Render targets, shadow/SSAO/composition programs, kernel, noise and quad.
void createRenderTargets();
void renderFrame();

// Draws `sky` (nullptr: black) into the scene target where the scene left it empty, then
// brings the target up to the whole window with a bilinear filter. Nothing at scale 1,
// where the sky pass draws the sky into the window.
void renderUpscalePass(const SkyDescription* sky, const glm::mat4& view, const glm::mat4& projection);

// The passes of renderFrame, in its order (the SSAO pass is skipped in renderMode 1).
// The level run draws the sky and the screen overlays over it (FinishingPasses.h).
// The shadow pass draws the cube map again only when the first light or a caster moved
// since the map was drawn, and then only the casters that move over a copy of those that
// stand still (render/ShadowCache.h). invalidateShadowMap forces a redraw of both; tests
// and the benchmark may instead ask for the whole map drawn at once, the way a frame
// without the still map would, or for the moving casters drawn again over the copy.
void renderShadowPass();
void invalidateShadowMap();
void drawWholeShadowMapNextFrame();
void redrawMovingShadowCastersNextFrame();
void renderGeometryPass();
void renderSsaoPass();
void renderCompositionPass();
