/*
 * Draws the level's sky as a full-screen quad. createSkyPass must run first, because renderSkyPass
 * does nothing while the program is missing. renderSkyPass saves the depth-test and blend flags
 * and turns both off. It then uploads the camera's rotation-only inverse, the three gradient
 * colours and the G-buffer positions on unit 0, draws the quad, and turns back on only the flags
 * it found on.
 */
#include "render/SkyPass.h"

#include <GL/glew.h>

#include "render/RenderTargets.h"
#include "render/Shader.h"
#include "render/UniformNames.h"
#include "render/UniformUpload.h"
#include "world/LevelDescription.h"

namespace {
// Null until createSkyPass runs; nothing here deletes it.
Shader* skyShader = nullptr;
}  // namespace

void createSkyPass() {
    skyShader = new Shader(kQuadVertPath, kSkyFragPath);
}

void renderSkyPass(const SkyDescription& sky, const glm::mat4& view, const glm::mat4& projection,
                   unsigned gPositionTexture) {
    if (!skyShader) return;
    const GLuint id = skyShader->programId;
    const bool depthTestWas = glIsEnabled(GL_DEPTH_TEST);
    const bool blendWas = glIsEnabled(GL_BLEND);
    // The composition quad wrote depth at the same place; the sky replaces empty pixels outright.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(id);
    // Only the view's rotation: the sky is infinitely far away.
    const glm::mat4 inverse = glm::inverse(projection * glm::mat4(glm::mat3(view)));
    setUniformMatrix(id, uniform::kInverseRotationProjection, inverse);
    setUniformVec3(id, uniform::kZenith, sky.zenith);
    setUniformVec3(id, uniform::kHorizon, sky.horizon);
    setUniformVec3(id, uniform::kGround, sky.ground);
    // Sampler unit 0 matches the glActiveTexture(GL_TEXTURE0) binding below.
    setUniformInt(id, uniform::kGPosition, 0);
    setUniformVec2(id, uniform::kViewportScale, viewportScale());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gPositionTexture);
    drawQuad();
    if (depthTestWas) glEnable(GL_DEPTH_TEST);
    if (blendWas) glEnable(GL_BLEND);
}
