#include "FinishingBench.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "app/screens/AimRay.h"
#include "app/screens/FinishingPasses.h"
#include "behaviours/UpdateModulePlayerBall.h"
#include "behaviours/UpdateModulePlayerCamera.h"
#include "core/GameState.h"
#include "render/FramePipeline.h"
#include "render/GhostFigure.h"
#include "render/RenderTargets.h"
#include "render/ScreenOverlay.h"
#include "render/SkyPass.h"
#include "world/GameObject.h"
#include "world/LevelDescription.h"
#include "world/LevelPresentation.h"
#include "world/Physics.h"

namespace {

UpdateModulePlayerBall* findBall() {
    for (GameObject* object : objects)
        if (auto* ball = dynamic_cast<UpdateModulePlayerBall*>(object->module)) return ball;
    return nullptr;
}

}  // namespace

// Below scale 1 the upscale pass draws the sky (into the scene target); the sky pass then
// has nothing to do.
void benchSkyPass() {
    const GameState& state = GameState::getInstance();
    const LevelPresentation& presentation = levelPresentation();
    if (presentation.sky && !sceneIsScaled())
        renderSkyPass(*presentation.sky, state.view, state.projection, renderTargets.gPositionTexture);
}

void benchUpscalePass() {
    const GameState& state = GameState::getInstance();
    const LevelPresentation& presentation = levelPresentation();
    renderUpscalePass(presentation.sky ? &*presentation.sky : nullptr, state.view, state.projection);
}

void benchUpscaleByBlit() {
    const RenderTargets& t = renderTargets;
    if (!sceneIsScaled()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.sceneFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, t.viewportWidth, t.viewportHeight, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void benchAimMark() {
    ScreenOverlay& overlay = screenOverlay();
    UpdateModulePlayerBall* ball = findBall();
    if (!overlay.created() || !ball || !ball->playerCamera) return;
    const UpdateModulePlayerCamera& camera = *ball->playerCamera;
    const ThrowFlight flight = currentThrowFlight(*ball);
    const GameState& state = GameState::getInstance();
    const auto point = aimPoint(AimPlacement::FlightHit, flight, camera.eye(), camera.front, castThrowSegment);
    // Where nothing is hit, the mark is drawn at the centre all the same: the drawing is timed too.
    glm::vec2 pixel(0.5f * static_cast<float>(overlay.width), 0.5f * static_cast<float>(overlay.height));
    if (point) {
        if (auto projected = projectToWindow(*point, state.view, state.projection, overlay.width, overlay.height))
            pixel = *projected;
    }
    overlay.begin();
    overlay.drawMark(pixel, std::max(20.0f, static_cast<float>(overlay.height) / 26.0f), glm::vec4(1, 1, 1, 0.95f));
    overlay.end();
}

void benchTitle() {
    ScreenOverlay& overlay = screenOverlay();
    const std::string& title = levelPresentation().title;
    if (!overlay.created() || title.empty()) return;
    overlay.begin();
    overlay.drawTextCentred(title, 0.5f * static_cast<float>(overlay.width), 0.2f * static_cast<float>(overlay.height),
                            overlayTextSize(title, overlay), glm::vec4(1.0f, 0.95f, 0.8f, 1.0f));
    overlay.end();
}

void benchGoalOverlay() {
    ScreenOverlay& overlay = screenOverlay();
    if (!overlay.created()) return;
    overlay.begin();
    // Mid-way through the fade: one full-window fill (the flare is over before the fade
    // begins), then the text.
    overlay.fillScreen(glm::vec4(0.0f, 0.0f, 0.0f, 0.01f));
    const float size = overlayTextSize(kGoalReachedText, overlay) * 1.5f;
    overlay.drawTextCentred(kGoalReachedText, 0.5f * static_cast<float>(overlay.width),
                            0.5f * static_cast<float>(overlay.height) - 0.5f * size, size,
                            glm::vec4(1.0f, 0.85f, 0.3f, 1.0f));
    overlay.end();
}

void benchGhost() {
    // Built on the first call: that frame also pays for the program, which the median leaves out.
    static const bool created = (createGhostFigure(), true);
    (void)created;
    const glm::mat4 cameraToWorld = glm::inverse(GameState::getInstance().view);
    const glm::vec3 eye(cameraToWorld[3]);
    const glm::vec3 forward = -glm::normalize(glm::vec3(cameraToWorld[2]));
    GhostPose pose;
    pose.position = eye + 4.0f * forward - glm::vec3(0.0f, 0.55f, 0.0f);
    // Facing back at the camera, so that the visor is drawn too.
    pose.yaw = glm::degrees(std::atan2(-forward.z, -forward.x));
    drawGhostFigure(pose);
}
