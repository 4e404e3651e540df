// Shared pieces of the renderer tests: the GL context, the data folder as the
// working directory, a clean light registry and GameState toggles per test.
#pragma once
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Frustum.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "render/FramePipeline.h"
#include "render/LightRegistry.h"
#include "render/StandardShaders.h"
#include "support/GlTestContext.h"

namespace rendertest {

inline std::string fixture(const std::string& name) { return std::string(RIFT_FIXTURE_DIR) + "/render/" + name; }
inline const std::string kAssimpModels = "/usr/share/assimp/models/OBJ/";

// Every GL test runs with the shipped data folder as working directory (shader paths are relative),
// an empty light registry and the GameState switches at their start values.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RIFT_REQUIRE_GL();
        dataDir = std::make_unique<gltest::ScopedDataDir>();
        savedLights = LightRegistry::getInstance().lights;
        LightRegistry::getInstance().lights.clear();
        GameState& state = GameState::getInstance();
        state.shadowPass = false;
        state.normalMapping = true;
        state.bilinearFiltering = true;
        state.mipmapMode = 2;
        state.trianglesDrawn = 0;
    }
    void TearDown() override {
        LightRegistry::getInstance().lights = savedLights;
        Input& input = Input::getInstance();
        for (int i = 0; i < Input::kSlots; ++i) input.down[i] = 0;
    }

    std::unique_ptr<gltest::ScopedDataDir> dataDir;
    std::vector<PointLight*> savedLights;
};

// The shared test window's size, which is also the default window size of the settings.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// Start-up as the level run does it, once per process (targets and programs are never rebuilt):
// GL state of the main program, camera, render targets, the five lighting programs.
inline void startRendererOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    Config::getInstance().resetToDefaults();
    glViewport(0, 0, kWindowWidth, kWindowHeight);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    setupCamera(kWindowWidth, kWindowHeight);
    createRenderTargets();
    createStandardShaders();
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
}

inline GLint integerParameter(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

inline GLint textureParameter(GLuint texture, GLenum name) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

inline GLint textureWidth(GLuint texture) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

inline GLint uniformInt(GLuint program, const char* name) {
    GLint value = -12345;
    glGetUniformiv(program, glGetUniformLocation(program, name), &value);
    return value;
}

}  // namespace rendertest
