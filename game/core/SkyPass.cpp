/*
 * Draws the sky as a full-screen quad. The shader gets the inverse of projection times the view's
 * rotation, the zenith, horizon and ground colours, and the position texture on unit 0.
 * createSkyPass must run first, because without a shader renderSkyPass returns at once. Depth test
 * and blending are put back as they were found.
 */
#include "core/SkyPass.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "core/RenderTargets.h"
#include "render/Shader.h"
#include "world/LevelDescription.h"

namespace {
Shader* skyShader = nullptr;
}  // namespace

void createSkyPass() {
    skyShader = new Shader(kQuadVertPath, kSkyFragPath);
}

void renderSkyPass(const SkyDescription& sky, const glm::mat4& view, const glm::mat4& projection,
                   unsigned gPositionTexture) {
    if (!skyShader) return;
    const GLuint id = skyShader->programId;
    // Saved so the caller's depth test and blending come back unchanged after the quad.
    const bool depthTestWas = glIsEnabled(GL_DEPTH_TEST);
    const bool blendWas = glIsEnabled(GL_BLEND);
    // The composition quad wrote depth at the same place; the sky replaces empty pixels outright.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(id);
    // Only the view's rotation: the sky is infinitely far away.
    const glm::mat4 inverse = glm::inverse(projection * glm::mat4(glm::mat3(view)));
    glUniformMatrix4fv(glGetUniformLocation(id, "inverseRotationProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(glGetUniformLocation(id, "zenith"), 1, glm::value_ptr(sky.zenith));
    glUniform3fv(glGetUniformLocation(id, "horizon"), 1, glm::value_ptr(sky.horizon));
    glUniform3fv(glGetUniformLocation(id, "ground"), 1, glm::value_ptr(sky.ground));
    // The sampler names unit 0, which the glActiveTexture call below selects before binding.
    glUniform1i(glGetUniformLocation(id, "gPosition"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gPositionTexture);
    drawQuad();
    if (depthTestWas) glEnable(GL_DEPTH_TEST);
    if (blendWas) glEnable(GL_BLEND);
}
