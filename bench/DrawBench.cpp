// Scene-pass draw submission with the GL context: N objects sharing one model
// under L point lights, drawn into the G-buffer the way the geometry pass does.
// Only the submitting calls are timed; the rasteriser finishes between iterations.
// Also the price of the per-draw uniform names and look-ups the lighting upload
// makes, against the same upload with locations found once.
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "core/GameState.h"
#include "render/LightRegistry.h"
#include "render/ModelImported.h"
#include "render/RenderTargets.h"
#include "render/Shader.h"
#include "render/StandardShaders.h"
#include "render/UniformNames.h"

namespace {

constexpr const char* kCrateModel = "models/crate/crate.obj";

std::vector<PointLight>& benchLights() {
    static std::vector<PointLight> lights(64);
    return lights;
}

void useLights(int count) {
    LightRegistry& registry = LightRegistry::getInstance();
    registry.lights.clear();
    std::vector<PointLight>& lights = benchLights();
    for (int i = 0; i < count; ++i) {
        lights[i].position = glm::vec3(i % 8 * 2.0f - 7.0f, 4.0f, -5.0f - i / 8 * 2.0f);
        lights[i].diffuse = glm::vec3(1.0f);
        lights[i].linear = 0.09f;
        lights[i].quadratic = 0.032f;
        registry.registerLight(&lights[i]);
    }
}

ModelImported& crate() {
    if (!findStandardShader("LambertPhongNormal")) createStandardShaders();
    static ModelImported* model = new ModelImported(kCrateModel, findStandardShader("LambertPhongNormal"));
    return *model;
}

// A grid in front of the default camera (eye at the origin looking along -z).
std::vector<glm::mat4> placements(int count) {
    std::vector<glm::mat4> matrices;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at(i % 32 * 1.5f - 24.0f, i / 32 % 32 * 1.5f - 12.0f, -30.0f - i / 1024 * 2.0f);
        matrices.push_back(glm::translate(glm::mat4(1.0f), at));
    }
    return matrices;
}

void BM_SceneDrawSubmission(benchmark::State& state) {
    const int objectCount = static_cast<int>(state.range(0));
    const int lightCount = static_cast<int>(state.range(1));
    ModelImported& model = crate();
    useLights(lightCount);
    const std::vector<glm::mat4> matrices = placements(objectCount);
    GameState& game = GameState::getInstance();
    game.shadowPass = false;
    game.view = glm::mat4(1.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, renderTargets.gBuffer);
    glViewport(0, 0, renderTargets.width, renderTargets.height);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = heapAllocationCount();
        for (const glm::mat4& matrix : matrices) model.draw(matrix);
        allocations += heapAllocationCount() - before;
        state.PauseTiming();
        glFinish();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        state.ResumeTiming();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    state.SetItemsProcessed(state.iterations() * objectCount);
    state.counters["allocs/draw"] = static_cast<double>(allocations) / (state.iterations() * objectCount);
}
BENCHMARK(BM_SceneDrawSubmission)
    ->ArgsProduct({{10, 100, 1000}, {1, 8, 32}})
    ->Unit(benchmark::kMicrosecond);

// The light upload of one scene-pass draw as the drawing code must do it: every
// name built as text, every location looked up right before use. Names built in
// std::string (each longer than the small-string buffer, so one allocation each)...
void BM_LightUploadByNameHeapText(benchmark::State& state) {
    const int lightCount = static_cast<int>(state.range(0));
    useLights(lightCount);
    const GLuint program = crate().shader->programId;
    glUseProgram(program);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = heapAllocationCount();
        const std::vector<PointLight*> copy = LightRegistry::getInstance().getLights();
        for (int i = 0; i < lightCount; ++i) {
            const std::string prefix = uniform::kPointLightsPrefix + std::to_string(i);
            glUniform3fv(glGetUniformLocation(program, (prefix + uniform::kLightPosition).c_str()), 1,
                         glm::value_ptr(copy[i]->position));
            glUniform3fv(glGetUniformLocation(program, (prefix + uniform::kLightDiffuse).c_str()), 1,
                         glm::value_ptr(copy[i]->diffuse));
            glUniform1f(glGetUniformLocation(program, (prefix + uniform::kLightConstant).c_str()), copy[i]->constant);
            glUniform1f(glGetUniformLocation(program, (prefix + uniform::kLightLinear).c_str()), copy[i]->linear);
            glUniform1f(glGetUniformLocation(program, (prefix + uniform::kLightQuadratic).c_str()),
                        copy[i]->quadratic);
        }
        allocations += heapAllocationCount() - before;
    }
    state.counters["allocs/draw"] = static_cast<double>(allocations) / state.iterations();
}
BENCHMARK(BM_LightUploadByNameHeapText)->Arg(1)->Arg(8)->Arg(32);

// ...and, as the game builds them, in a stack buffer, with the list copied into a kept buffer.
void BM_LightUploadByName(benchmark::State& state) {
    const int lightCount = static_cast<int>(state.range(0));
    useLights(lightCount);
    const GLuint program = crate().shader->programId;
    glUseProgram(program);
    std::vector<PointLight*> copy;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = heapAllocationCount();
        const std::vector<PointLight*>& lights = LightRegistry::getInstance().lights;
        copy.assign(lights.begin(), lights.end());
        char name[64];
        for (int i = 0; i < lightCount; ++i) {
            const int stem = std::snprintf(name, sizeof name, "%s%d", uniform::kPointLightsPrefix, i);
            auto with = [&](const char* suffix) {
                std::snprintf(name + stem, sizeof name - stem, "%s", suffix);
                return name;
            };
            glUniform3fv(glGetUniformLocation(program, with(uniform::kLightPosition)), 1,
                         glm::value_ptr(copy[i]->position));
            glUniform3fv(glGetUniformLocation(program, with(uniform::kLightDiffuse)), 1,
                         glm::value_ptr(copy[i]->diffuse));
            glUniform1f(glGetUniformLocation(program, with(uniform::kLightConstant)), copy[i]->constant);
            glUniform1f(glGetUniformLocation(program, with(uniform::kLightLinear)), copy[i]->linear);
            glUniform1f(glGetUniformLocation(program, with(uniform::kLightQuadratic)), copy[i]->quadratic);
        }
        allocations += heapAllocationCount() - before;
    }
    state.counters["allocs/draw"] = static_cast<double>(allocations) / state.iterations();
}
BENCHMARK(BM_LightUploadByName)->Arg(1)->Arg(8)->Arg(32);

// The same values with locations found once: what the names and look-ups cost is the difference.
void BM_LightUploadKnownLocations(benchmark::State& state) {
    const int lightCount = static_cast<int>(state.range(0));
    useLights(lightCount);
    const GLuint program = crate().shader->programId;
    glUseProgram(program);
    std::vector<GLint> locations;
    for (int i = 0; i < lightCount; ++i) {
        const std::string prefix = uniform::kPointLightsPrefix + std::to_string(i);
        for (const char* field : {uniform::kLightPosition, uniform::kLightDiffuse, uniform::kLightConstant,
                                  uniform::kLightLinear, uniform::kLightQuadratic})
            locations.push_back(glGetUniformLocation(program, (prefix + field).c_str()));
    }
    const std::vector<PointLight*>& lights = LightRegistry::getInstance().lights;
    for (auto _ : state) {
        const GLint* l = locations.data();
        for (int i = 0; i < lightCount; ++i, l += 5) {
            glUniform3fv(l[0], 1, glm::value_ptr(lights[i]->position));
            glUniform3fv(l[1], 1, glm::value_ptr(lights[i]->diffuse));
            glUniform1f(l[2], lights[i]->constant);
            glUniform1f(l[3], lights[i]->linear);
            glUniform1f(l[4], lights[i]->quadratic);
        }
    }
}
BENCHMARK(BM_LightUploadKnownLocations)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
