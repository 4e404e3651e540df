#include "app/run/ProgramWarmUp.h"

#include <GL/glew.h>

#include <string>

#include "app/screens/FinishingPasses.h"
#include "core/GameState.h"
#include "core/RenderScale.h"
#include "render/FramePipeline.h"
#include "render/RenderTargets.h"
#include "render/ScreenOverlay.h"
#include "world/LevelPresentation.h"

namespace {

// The frame pipeline and the scene's finish at one render scale. Full scale composes
// into the window and draws the sky there; any smaller scale composes into the scene
// target and upscales: the two paths use different programs and targets.
void drawScene(float scale) {
    setRenderScale(scale);
    renderFrame();
    finishScene();
}

// The first write to a page of a target's memory costs the system a fresh page (tens of
// milliseconds for a window-sized G-buffer on a virtual machine): the part the first frame
// draws is cleared now, at the render scale the level starts at.
void touchTargets() {
    const RenderTargets& t = renderTargets;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, t.viewportWidth, t.viewportHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    for (GLuint framebuffer : {t.gBuffer, t.ssaoFramebuffer, sceneIsScaled() ? t.sceneFramebuffer : 0u}) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

// What the first seconds draw over the scene: the title's text and the aiming mark (a
// fill stands for the goal's fade, which comes later, but costs nothing here).
void drawOverlays() {
    ScreenOverlay& overlay = screenOverlay();
    if (!overlay.created()) return;
    overlay.begin();
    overlay.fillScreen(glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    const std::string& title = levelPresentation().title;
    overlay.drawTextCentred(title.empty() ? std::string("0") : title, 0.0f, 0.0f, 16.0f, glm::vec4(1.0f));
    overlay.drawMark(glm::vec2(0.0f), 20.0f, glm::vec4(1.0f));
    overlay.end();
}

}  // namespace

void warmUpPrograms() {
    GameState& state = GameState::getInstance();
    const float scale = renderScale();
    const bool culling = state.frustumCulling;
    const uint32_t triangles = state.trianglesDrawn;
    // Every object, seen or not: one out of view now may come into view in the first second.
    state.frustumCulling = false;
    // The shadow map in earnest: the first frame then only draws the moving casters over
    // the still ones, as every frame after it does.
    renderShadowPass();
    touchTargets();
    // A variant is compiled when a draw needs it, whatever the draw covers: one pixel
    // costs the rasteriser nothing. (Nothing has moved since: the shadow map stands.)
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    drawScene(kMaxRenderScale);
    drawScene(kMinRenderScale);
    drawOverlays();
    glDisable(GL_SCISSOR_TEST);
    glFinish();

    state.frustumCulling = culling;
    state.trianglesDrawn = triangles;
    setRenderScale(scale);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
