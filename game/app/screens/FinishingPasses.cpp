#include "app/screens/FinishingPasses.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "app/screens/AimRay.h"
#include "app/screens/ChainDisplay.h"
#include "app/screens/PauseMenu.h"
#include "app/screens/FailureNotice.h"
#include "app/screens/PlayerNotices.h"
#include "app/screens/TimeTrialDisplay.h"
#include "behaviours/UpdateModulePlayerBall.h"
#include "behaviours/UpdateModulePlayerCamera.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "core/Config.h"
#include "core/GameState.h"
#include "render/FramePipeline.h"
#include "render/RenderTargets.h"
#include "render/ScreenOverlay.h"
#include "render/SkyPass.h"
#include "world/GameObject.h"
#include "world/LevelPresentation.h"
#include "world/Physics.h"

namespace {

constexpr int32_t kRenderModeSsaoOnly = 2;
// Seconds of the level shown so far; the first frame's time is start-up, not play.
float levelSeconds = 0.0f;

template <class Module>
Module* findModule() {
    for (GameObject* object : objects)
        if (auto* module = dynamic_cast<Module*>(object->module)) return module;
    return nullptr;
}

float smoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}


// The level's goals: the faint aiming mark follows their hops.
const std::vector<const btCollisionObject*>& goalBodies() {
    static std::vector<const btCollisionObject*> bodies;  // kept: no allocation per frame
    bodies.clear();
    for (GameObject* object : objects)
        if (dynamic_cast<const UpdateModuleTessarite*>(object->module) && object->rigidBody)
            bodies.push_back(object->rigidBody);
    return bodies;
}

void drawAimMark(ScreenOverlay& overlay) {
    const auto* ball = findModule<UpdateModulePlayerBall>();
    if (!ball || !ball->playerCamera || !ball->playerCamera->active) return;  // the free camera throws nothing
    const UpdateModulePlayerCamera& camera = *ball->playerCamera;
    const ThrowFlight flight = currentThrowFlight(*ball);
    static AimTracker tracker;
    const auto point = tracker.point(flight, camera.eye(), camera.front, ball->held, goalBodies());
    const GameState& state = GameState::getInstance();
    const AimMarkPlace place = placeAimMark(point, state.view, state.projection, overlay.width, overlay.height);
    const float height = static_cast<float>(overlay.height);
    if (place.pixel) {
        const float size = std::max(20.0f, height / 26.0f);
        // Full strength while the ball is in the hand, fainter while it cannot be thrown.
        overlay.drawMark(*place.pixel, size, glm::vec4(1.0f, 1.0f, 1.0f, ball->held ? 0.95f : 0.5f));
    } else if (ball->held) {
        // Aiming high, the ball comes down below the picture's edge: say so where the mark would be
        // looked for, rather than leave the player guessing whether there is a mark at all.
        const float size = std::max(10.0f, std::round(textScale() * height / 30.0f));
        overlay.drawTextCentred(kAimOutOfSightText, 0.5f * static_cast<float>(overlay.width), 0.62f * height, size,
                                glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    }
}

void drawTitle(ScreenOverlay& overlay, const std::string& title) {
    if (title.empty() || levelSeconds >= kTitleSeconds) return;
    const float alpha = 1.0f - smoothStep(kTitleSeconds - kTitleFadeSeconds, kTitleSeconds, levelSeconds);
    const float size = overlayTextSize(title, overlay);
    overlay.drawTextCentred(title, 0.5f * static_cast<float>(overlay.width), 0.2f * static_cast<float>(overlay.height),
                            size, glm::vec4(1.0f, 0.95f, 0.8f, alpha));
}

// The goal the ball has hit (of a level's goals, the one that ends the level first); none before a hit.
const UpdateModuleTessarite* reachedGoal() {
    const UpdateModuleTessarite* found = nullptr;
    for (GameObject* object : objects) {
        const auto* goal = dynamic_cast<const UpdateModuleTessarite*>(object->module);
        if (goal && goal->reached && (!found || goal->hopInterval - goal->hopTimer < found->hopInterval - found->hopTimer))
            found = goal;
    }
    return found;
}

// A white flare at the hit, then the picture fades to black towards the next level.
void drawGoalFeedback(ScreenOverlay& overlay, const UpdateModuleTessarite* goal) {
    if (!goal) return;
    const float progress = std::clamp(goal->hopTimer / goal->hopInterval, 0.0f, 1.0f);
    // reduce_flashing: a faint glow that comes up over a few frames instead of a white flash.
    const float flare = Config::getInstance().reduce_flashing
                            ? 0.15f * smoothStep(0.0f, 0.05f, progress) * (1.0f - smoothStep(0.05f, 0.25f, progress))
                            : 0.7f * (1.0f - smoothStep(0.0f, 0.15f, progress));
    // Each fill covers the whole window, which the software renderer pays for in full:
    // neither is drawn while it is invisible (the flare is over before the fade begins).
    if (flare > 0.0f) overlay.fillScreen(glm::vec4(1.0f, 0.95f, 0.85f, flare));
    const float fade = smoothStep(0.3f, 1.0f, progress);
    if (fade > 0.0f) overlay.fillScreen(glm::vec4(0.0f, 0.0f, 0.0f, fade));
    const float size = overlayTextSize(kGoalReachedText, overlay) * 1.5f;
    overlay.drawTextCentred(kGoalReachedText, 0.5f * static_cast<float>(overlay.width),
                            0.5f * static_cast<float>(overlay.height) - 0.5f * size, size,
                            glm::vec4(1.0f, 0.85f, 0.3f, 1.0f));
}

}  // namespace

ThrowFlight currentThrowFlight(const UpdateModulePlayerBall& ball) {
    ThrowFlight flight;
    flight.start = ball.handPosition();
    flight.velocity = ball.playerCamera->front * ball.throwSpeed;
    if (btDiscreteDynamicsWorld* world = Physics::getInstance().dynamicsWorld) {
        const btVector3 g = world->getGravity();
        flight.gravity = glm::vec3(g.x(), g.y(), g.z());
    }
    return flight;
}

void createFinishingPasses(int width, int height) {
    createSkyPass();
    screenOverlay().create(width, height);
    levelSeconds = 0.0f;
}

void advanceFinishingPasses(bool paused) {
    const GameState& state = GameState::getInstance();
    if (state.frameCount > 1 && !paused) levelSeconds += state.deltaTime;
}

void finishScene() {
    const GameState& state = GameState::getInstance();
    // Below render scale 1 the scene waits in its own target: the upscale brings it to the
    // window with the sky behind it (FramePipeline.h).
    const LevelPresentation& presentation = levelPresentation();
    const SkyDescription* sky = renderMode != kRenderModeSsaoOnly && presentation.sky ? &*presentation.sky : nullptr;
    if (sceneIsScaled())
        renderUpscalePass(sky, state.view, state.projection);
    else if (sky)
        renderSkyPass(*sky, state.view, state.projection, renderTargets.gPositionTexture);
}

void renderOverlays(bool paused, const PauseMenu* menu, double clock) {
    ScreenOverlay& overlay = screenOverlay();
    if (!overlay.created()) return;
    overlay.begin();
    // The occlusion term alone is a tool's view: nothing of the level goes over it. The
    // pause screen stands alone over the dimmed picture.
    if (renderMode != kRenderModeSsaoOnly && !paused) {
        const UpdateModuleTessarite* goal = reachedGoal();
        // Once the goal is hit the level is over: nothing more to aim at.
        if (Config::getInstance().aim_mark && !goal) drawAimMark(overlay);
        drawTitle(overlay, levelPresentation().title);
        drawChain(overlay, levelSeconds);
        drawPlayerNotices(overlay, goal != nullptr);
        drawGoalFeedback(overlay, goal);
        drawTimeTrial(overlay, goal ? 1.0f : 0.0f);
    }
    if (paused && menu) menu->draw(overlay);
    drawFailureNotice(overlay, clock);
    overlay.end();
}
