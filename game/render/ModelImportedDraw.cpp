// The two ways an imported model is drawn: depth into the shadow cube map with
// the shadow program, and lit into the G-buffer with the model's own program.
#include <GL/glew.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <vector>

#include "core/Config.h"
#include "core/GameState.h"
#include "core/Logging.h"
#include "core/RenderScale.h"
#include "render/LightRegistry.h"
#include "render/ModelImported.h"
#include "render/Shader.h"
#include "render/UniformNames.h"
#include "render/UniformUpload.h"

namespace {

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
        setUniformVec3(program, name.with(uniform::kLightPosition), light.position);
        setUniformVec3(program, name.with(uniform::kLightDiffuse), light.diffuse);
        setUniformFloat(program, name.with(uniform::kLightConstant), light.constant);
        setUniformFloat(program, name.with(uniform::kLightLinear), light.linear);
        setUniformFloat(program, name.with(uniform::kLightQuadratic), light.quadratic);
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
    setUniformMatrix(id, uniform::kModel, modelMatrix);
    setUniformMatrix(id, uniform::kViewMatrix, state.view);
    for (int i = 0; i < 6; ++i) {
        UniformName name(uniform::kShadowMatricesPrefix, i);
        setUniformMatrix(id, name.with("]"), registry.shadowTransforms[i]);
    }
    setUniformFloat(id, uniform::kShadowFarPlane, kShadowFarPlane);
    // Without a light the program keeps its last light position; the map is unused then anyway.
    if (!registry.lights.empty()) setUniformVec3(id, uniform::kLightPos, registry.lights.front()->position);

    for (const Mesh& mesh : meshes) mesh.draw(program);
}

void ModelImported::drawScenePass(const glm::mat4& modelMatrix) {
    GameState& state = GameState::getInstance();
    assert(shader && "model drawn without a program");
    const GLuint id = shader->programId;

    glUseProgram(id);
    uploadObjectMatrices(id, modelMatrix);

    setUniformFloat(id, uniform::kFarPlane, kShadowFarPlane);
    setUniformFloat(id, uniform::kAmbientTerm, Config::getInstance().ambient);
    setUniformInt(id, uniform::kUseNormalMap, state.normalMapping ? 1 : 0);
    setUniformFloat(id, uniform::kTextureLodBias, scaledSceneSharpness(state.renderScale).lodBias);

    const std::vector<PointLight*>& lights = copyOfLights();
    const int lightCount = uploadableLightCount(lights.size());
    uploadLights(id, lights, lightCount);
    setUniformInt(id, uniform::kLightCount, lightCount);

    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_CUBE_MAP, state.shadowCubeMap);
    setUniformInt(id, uniform::kDepthMap, 2);

    for (const Mesh& mesh : meshes) {
        mesh.draw(*shader);
        state.trianglesDrawn += mesh.triangleCount;
    }
}
