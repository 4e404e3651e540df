// Shared pieces of the renderer tests: the GL context, the data folder as the
// working directory, a clean light registry and GameState toggles per test.
#pragma once
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/Input.h"
#include "render/LightRegistry.h"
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
