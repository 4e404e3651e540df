/*
 * Draws each frame in passes that share renderTargets. The shadow pass renders casters into the
 * light's cube map, and the geometry pass fills the G-buffer. The SSAO pass reads the G-buffer's
 * positions and normals. The composition pass combines colour and occlusion into the window or,
 * below render scale 1, into the scene target that renderUpscalePass later stretches over the
 * window. A file-scope ShadowCache plans how much of the cube map each frame redraws, and the
 * three request functions only set its flags for the next plan. Passes leave the default
 * framebuffer bound for the next one, so renderFrame's order matters.
 */
#include "render/FramePipeline.h"

#include <GL/glew.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "core/Config.h"
#include "core/Frustum.h"
#include "core/GameState.h"
#include "core/RenderScale.h"
#include "render/LightRegistry.h"
#include "render/ModelImported.h"
#include "render/RenderTargets.h"
#include "render/ShadowCache.h"
#include "render/Shader.h"
#include "render/SkyPass.h"
#include "render/SsaoKernel.h"
#include "render/UniformNames.h"
#include "render/UniformUpload.h"
#include "world/LevelDescription.h"
#include "world/GameObject.h"
#include "world/Physics.h"
#include "world/Transform.h"

// Set from outside (F7); renderFrame compares it with kRenderModeSsaoOff, and the composition
// shader receives it as kMode.
int32_t renderMode = 0;

namespace {

// renderMode values (F7).
constexpr int32_t kRenderModeSsaoOff = 1;

// Texture units of the full-screen passes.
constexpr int kUnitPosition = 0, kUnitNormal = 1, kUnitNoise = 2;
// The composition pass reuses units 0 and 1, since its inputs replace the SSAO pass's bindings.
constexpr int kUnitAlbedo = 0, kUnitSsao = 1;
constexpr int kUnitScene = 0;

ShadowCache shadowCache;

void bindTexture(int unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Objects without a model or a transform are skipped by every pass rather than drawn.
bool isDrawable(const GameObject& object) { return object.model && object.transform; }

// Clears the drawn part of the bound target only: a clear ignores the viewport, and below
// render scale 1 clearing the whole window-sized target would cost more than the pass.
// A scissor set by the caller (the programs' warm-up draws into one pixel) is put back.
void clearViewport(GLbitfield mask) {
    const RenderTargets& t = renderTargets;
    if (!sceneIsScaled()) {
        glClear(mask);
        return;
    }
    const bool scissorWas = glIsEnabled(GL_SCISSOR_TEST);
    GLint box[4] = {};
    if (scissorWas) glGetIntegerv(GL_SCISSOR_BOX, box);
    glEnable(GL_SCISSOR_TEST);
    // For example, with the scene drawn into 960x540 of a target sized for a 1920x1080 window,
    // only that quarter is cleared.
    glScissor(0, 0, t.viewportWidth, t.viewportHeight);
    glClear(mask);
    if (scissorWas)
        glScissor(box[0], box[1], box[2], box[3]);
    else
        glDisable(GL_SCISSOR_TEST);
}

void drawObject(GameObject& object) {
    // The scaled matrix is rebuilt before each draw, so a transform changed since the last pass is
    // picked up; the shadow and geometry passes both pay for it.
    object.transform->updateScaledModelMatrix();
    object.model->draw(object.transform->scaledModelMatrix);
}

}  // namespace

void invalidateShadowMap() { shadowCache.invalidate(); }
void drawWholeShadowMapNextFrame() { shadowCache.drawWholeNextFrame(); }
void redrawMovingShadowCastersNextFrame() { shadowCache.redrawMovingNextFrame(); }

namespace {

enum class Casters { All, Still, Moving };

void drawShadowCasters(GLuint framebuffer, bool clear, Casters which) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    // Everything casts: shadows may come from objects outside the view.
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject& object = *objects[i];
        if (!isDrawable(object)) continue;
        // With Casters::Still an object counted as moving is skipped, and with Casters::Moving one
        // that is not. For example, which == Still and moving(i) true gives true != false, so the
        // object is skipped. Casters::All draws every drawable object.
        if (which != Casters::All && shadowCache.moving(i) != (which == Casters::Moving)) continue;
        drawObject(object);
    }
}

}  // namespace

void renderShadowPass() {
    GameState& state = GameState::getInstance();
    LightRegistry& lights = LightRegistry::getInstance();
    const RenderTargets& t = renderTargets;
    // Without a light the map is drawn with the last transforms, as before.
    const glm::vec3 lightPosition = lights.lights.empty() ? glm::vec3(0.0f) : lights.lights.front()->position;
    // plan compares the first light's position and the objects with what the map was last drawn
    // from and returns which parts need drawing; with nothing to draw, the pass returns before any
    // state change.
    ShadowMapWork work = shadowCache.plan(lightPosition, objects);
    if (!work.any()) return;
    // Without the still framebuffer there is no still map to copy from, so the plan becomes the
    // fixed one that draws the whole map at once.
    if (!t.stillShadowFramebuffer) work = ShadowMapWork{false, false, true};
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // The cube-face matrices are rebuilt from the first light before any caster is drawn; without
    // a light the previous ones stay.
    lights.computeShadowTransforms();

    state.shadowPass = true;
    if (work.whole) drawShadowCasters(t.shadowFramebuffer, true, Casters::All);
    // The still map is drawn before the copy below, so when both parts are planned the copy takes
    // this frame's still casters.
    if (work.stillMap) drawShadowCasters(t.stillShadowFramebuffer, true, Casters::Still);
    if (work.moving) {
        // All six faces of level 0 are copied (depth 6), then the moving casters are drawn over
        // the copy without a clear, so they only add to the still casters' depth.
        glCopyImageSubData(t.stillShadowCubeMap, GL_TEXTURE_CUBE_MAP, 0, 0, 0, 0, t.shadowCubeMap,
                           GL_TEXTURE_CUBE_MAP, 0, 0, 0, 0, kShadowMapSize, kShadowMapSize, 6);
        drawShadowCasters(t.shadowFramebuffer, false, Casters::Moving);
    }
    state.shadowPass = false;
}

void renderGeometryPass() {
    const GameState& state = GameState::getInstance();
    glViewport(0, 0, renderTargets.viewportWidth, renderTargets.viewportHeight);
    // Below scale 1 the upscale writes every window pixel: the window needs no clear.
    if (!sceneIsScaled()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, renderTargets.gBuffer);
    if (state.wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // Zero position and normal mark pixels without geometry for the SSAO pass.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    clearViewport(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    for (GameObject* object : objects) {
        if (!isDrawable(*object)) continue;
        const Transform& transform = *object->transform;
        // Culling tests each object's bounding sphere against the frustum and applies only here;
        // the shadow pass draws every caster.
        if (state.frustumCulling && !isInFrustum(transform.boundCenter, transform.boundRadius)) continue;
        drawObject(*object);
    }

    Physics& physics = Physics::getInstance();
    // Bullet's debug lines go into the G-buffer bound here, so they are composed like the scene.
    if (physics.debugDraw && physics.dynamicsWorld) physics.dynamicsWorld->debugDrawWorld();

    // Fill mode is restored before the full-screen passes so that their quads are not drawn as
    // lines.
    if (state.wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void renderSsaoPass() {
    const GameState& state = GameState::getInstance();
    const Config& config = Config::getInstance();
    const RenderTargets& t = renderTargets;
    glBindFramebuffer(GL_FRAMEBUFFER, t.ssaoFramebuffer);
    clearViewport(GL_COLOR_BUFFER_BIT);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const GLuint id = t.ssaoShader->programId;
    glUseProgram(id);
    setUniformInt(id, uniform::kGPosition, kUnitPosition);
    setUniformInt(id, uniform::kGNormal, kUnitNormal);
    setUniformInt(id, uniform::kTexNoise, kUnitNoise);
    // The sample count passed equals the kernel's size, matching the array uploaded below.
    setUniformInt(id, uniform::kSampleSize, static_cast<int>(t.ssaoKernel.size()));
    setUniformFloat(id, uniform::kRadius, config.ssao_radius);
    setUniformFloat(id, uniform::kBias, config.ssao_bias);
    setUniformVec2(id, uniform::kNoiseScaleVec, t.noiseScale);
    setUniformVec3Array(id, uniform::kSamples, t.ssaoKernel.data(), static_cast<int>(t.ssaoKernel.size()));
    setUniformMatrix(id, uniform::kProjection, state.projection);
    setUniformMatrix(id, uniform::kCamera, state.view);
    setUniformVec2(id, uniform::kViewportScale, viewportScale());

    bindTexture(kUnitPosition, t.gPositionTexture);
    bindTexture(kUnitNormal, t.gNormalTexture);
    bindTexture(kUnitNoise, t.noiseTexture);
    drawQuad();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void renderCompositionPass() {
    const RenderTargets& t = renderTargets;
    const bool scaled = sceneIsScaled();
    if (scaled) {
        // Into the scene target, written as it stands (the sky pass fills the empty pixels).
        glBindFramebuffer(GL_FRAMEBUFFER, t.sceneFramebuffer);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        clearViewport(GL_COLOR_BUFFER_BIT);
        // GL_ONE, GL_ZERO replaces what the target holds with the shader's output, colour and
        // alpha alike.
        glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    } else {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // At scale 1 the window is cleared to opaque black and the output is added to its colour,
        // while both alpha factors are zero, so the stored alpha becomes 0 wherever blending runs.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ZERO);
    }

    // The sharpening program is used only below scale 1 and only when it exists; otherwise the
    // plain program runs, and at scale 1 the sharpening uniform is 0.
    const bool sharpens = scaled && t.scaledCompositionShader;
    const GLuint id = (sharpens ? t.scaledCompositionShader : t.compositionShader)->programId;
    glUseProgram(id);
    setUniformInt(id, uniform::kAlbedoInput, kUnitAlbedo);
    setUniformInt(id, uniform::kSsaoInput, kUnitSsao);
    setUniformInt(id, uniform::kMode, renderMode);
    setUniformVec2(id, uniform::kViewportScale, viewportScale());
    setUniformFloat(id, uniform::kSharpening, scaled ? scaledSceneSharpness(renderScale()).sharpening : 0.0f);
    bindTexture(kUnitAlbedo, t.gColorTexture);
    bindTexture(kUnitSsao, t.ssaoTexture);
    drawQuad();

    if (scaled) {
        // The upscale pass (with the sky) and the overlays draw on the whole window.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, t.width, t.height);
    }
}

void renderUpscalePass(const SkyDescription* sky, const glm::mat4& view, const glm::mat4& projection) {
    const RenderTargets& t = renderTargets;
    // At scale 1 the composition already wrote the window, and without the upscale program there
    // is nothing to stretch with, so the pass does nothing.
    if (!sceneIsScaled() || !t.upscaleShader) return;
    if (sky) {
        // The sky joins the scene in its target, at the scene's scale.
        glBindFramebuffer(GL_FRAMEBUFFER, t.sceneFramebuffer);
        glViewport(0, 0, t.viewportWidth, t.viewportHeight);
        // The G-buffer positions are passed so the sky pass can find the pixels the scene left
        // empty.
        renderSkyPass(*sky, view, projection, t.gPositionTexture);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, t.width, t.height);
    }
    // Only depth testing and blending are restored afterwards, and only if they were on, since
    // this pass switches both off.
    const bool depthTestWas = glIsEnabled(GL_DEPTH_TEST);
    const bool blendWas = glIsEnabled(GL_BLEND);
    // Every window pixel is written outright (where no sky was drawn, the scene's empty
    // pixels are black).
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    const GLuint id = t.upscaleShader->programId;
    glUseProgram(id);
    setUniformInt(id, uniform::kSceneInput, kUnitScene);
    // Scale and offset for each axis come from the window size and the size of the drawn part of
    // the scene target.
    const UpscaleAxis x = upscaleAxis(t.width, t.viewportWidth), y = upscaleAxis(t.height, t.viewportHeight);
    setUniformVec2(id, uniform::kSceneTexScale, glm::vec2(x.scale, y.scale));
    setUniformVec2(id, uniform::kSceneTexOffset, glm::vec2(x.offset, y.offset));
    bindTexture(kUnitScene, t.sceneTexture);
    drawQuad();
    if (depthTestWas) glEnable(GL_DEPTH_TEST);
    if (blendWas) glEnable(GL_BLEND);
}

void renderFrame() {
    // Shadow first so the cube map is current, geometry before SSAO, which reads its positions and
    // normals, and composition last, reading colour and occlusion.
    renderShadowPass();
    renderGeometryPass();
    if (renderMode != kRenderModeSsaoOff) renderSsaoPass();
    renderCompositionPass();
}
