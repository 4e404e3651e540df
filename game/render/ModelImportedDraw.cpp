// The two ways an imported model is drawn: depth into the shadow cube map with
// the shadow program, and lit into the G-buffer with the model's own program.
#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <vector>

#include "core/Config.h"
#include "core/GameState.h"
#include "core/Logging.h"
#include "render/LightRegistry.h"
#include "render/ModelImported.h"
#include "render/Shader.h"
#include "render/UniformNames.h"

namespace {

// Locations are looked up right before every use: programs are shared and never cache state here.
void setMatrix(GLuint program, const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(value));
}
void setVec3(GLuint program, const char* name, const glm::vec3& value) {
    glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}
void setFloat(GLuint program, const char* name, float value) {
    glUniform1f(glGetUniformLocation(program, name), value);
}
void setInt(GLuint program, const char* name, int value) { glUniform1i(glGetUniformLocation(program, name), value); }

// Indexed names are built as text before every look-up, as the drawing rules ask, but in
// a buffer on the stack: the per-draw names then cost no heap allocation.
class UniformName {
public:
    // prefix + decimal index, e.g. "pointlights[" and 3 give "pointlights[3".
    UniformName(const char* prefix, int index) {
        const int written = std::snprintf(text, sizeof text, "%s%d", prefix, index);
        stem = written < 0 ? 0 : std::min(written, static_cast<int>(sizeof text) - 1);
    }
    // The stem followed by suffix, e.g. "].position"; valid until the next call.
    const char* with(const char* suffix) {
        std::snprintf(text + stem, sizeof text - stem, "%s", suffix);
        return text;
    }

private:
    char text[64];
    int stem = 0;
};

void uploadLights(GLuint program, const std::vector<PointLight*>& lights, int count) {
    for (int i = 0; i < count; ++i) {
        const PointLight& light = *lights[i];
        UniformName name(uniform::kPointLightsPrefix, i);
        setVec3(program, name.with(uniform::kLightPosition), light.position);
        setVec3(program, name.with(uniform::kLightDiffuse), light.diffuse);
        setFloat(program, name.with(uniform::kLightConstant), light.constant);
        setFloat(program, name.with(uniform::kLightLinear), light.linear);
        setFloat(program, name.with(uniform::kLightQuadratic), light.quadratic);
    }
}

// Every scene draw works on its own copy of the light list. The copy lives in one buffer
// that keeps its capacity, so after the first draw taking it allocates nothing.
const std::vector<PointLight*>& copyOfLights() {
    static std::vector<PointLight*> copy;
    const std::vector<PointLight*>& lights = LightRegistry::getInstance().lights;
    copy.assign(lights.begin(), lights.end());
    return copy;
}

// More lights than the GLSL array holds would index past it; the extra ones are left out.
int uploadableLightCount(size_t registered) {
    static bool warned = false;
    if (registered > static_cast<size_t>(kMaxShaderLights) && !warned) {
        warned = true;
        mainLogger().warn("{} point lights registered; the lighting programs hold {}, the rest do not light",
                          registered, kMaxShaderLights);
    }
    return static_cast<int>(std::min(registered, static_cast<size_t>(kMaxShaderLights)));
}

}  // namespace

void ModelImported::draw(const glm::mat4& modelMatrix) {
    if (GameState::getInstance().shadowPass) {
        drawShadowPass(modelMatrix);
    } else {
        drawScenePass(modelMatrix);
    }
}

void ModelImported::drawShadowPass(const glm::mat4& modelMatrix) {
    const GameState& state = GameState::getInstance();
    const LightRegistry& registry = LightRegistry::getInstance();
    assert(state.shadowShader && "shadow pass drawn before the frame pipeline built its program");
    const Shader& program = *state.shadowShader;
    const GLuint id = program.programId;

    glUseProgram(id);
    setMatrix(id, uniform::kModel, modelMatrix);
    setMatrix(id, uniform::kViewMatrix, state.view);
    for (int i = 0; i < 6; ++i) {
        UniformName name(uniform::kShadowMatricesPrefix, i);
        setMatrix(id, name.with("]"), registry.shadowTransforms[i]);
    }
    setFloat(id, uniform::kShadowFarPlane, kShadowFarPlane);
    // Without a light the program keeps its last light position; the map is unused then anyway.
    if (!registry.lights.empty()) setVec3(id, uniform::kLightPos, registry.lights.front()->position);

    for (const Mesh& mesh : meshes) mesh.draw(program);
}

void ModelImported::drawScenePass(const glm::mat4& modelMatrix) {
    GameState& state = GameState::getInstance();
    assert(shader && "model drawn without a program");
    const GLuint id = shader->programId;

    glUseProgram(id);
    const GLint modelLocation = glGetUniformLocation(id, uniform::kModel);
    const GLint viewLocation = glGetUniformLocation(id, uniform::kView);
    const GLint projectionLocation = glGetUniformLocation(id, uniform::kProjection);
    glUniformMatrix4fv(viewLocation, 1, GL_FALSE, glm::value_ptr(state.view));
    glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, glm::value_ptr(state.projection));
    glUniformMatrix4fv(modelLocation, 1, GL_FALSE, glm::value_ptr(modelMatrix));

    setFloat(id, uniform::kFarPlane, kShadowFarPlane);
    setFloat(id, uniform::kAmbientTerm, Config::getInstance().ambient);
    setInt(id, uniform::kUseNormalMap, state.normalMapping ? 1 : 0);

    const std::vector<PointLight*>& lights = copyOfLights();
    const int lightCount = uploadableLightCount(lights.size());
    uploadLights(id, lights, lightCount);
    setInt(id, uniform::kLightCount, lightCount);

    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_CUBE_MAP, state.shadowCubeMap);
    setInt(id, uniform::kDepthMap, 2);

    for (const Mesh& mesh : meshes) {
        mesh.draw(*shader);
        state.trianglesDrawn += mesh.triangleCount;
    }
}
