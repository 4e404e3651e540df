// The "GlobalTex" programs take texture coordinates from world position, so a
// level block shows the same texel density whatever its scale.
#include <glm/gtc/matrix_transform.hpp>

#include <array>

#include "render/ModelImported.h"
#include "render/RenderTargets.h"
#include "render_helpers.h"
#include "world/GameObject.h"
#include "world/Transform.h"

namespace {

using namespace rendertest;

class WorldTextureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        startRendererOnce();
        savedObjects = objects;
        savedProjection = GameState::getInstance().projection;
        // Straight down on the xz plane, 8 units across, -z up on the screen.
        GameState::getInstance().view = glm::lookAt(glm::vec3(0, 10, 0), glm::vec3(0, 0, 0), glm::vec3(0, 0, -1));
        const float halfHeight = 4.0f * kWindowHeight / kWindowWidth;
        GameState::getInstance().projection = glm::ortho(-4.0f, 4.0f, -halfHeight, halfHeight, 1.0f, 20.0f);
        floorModel = new ModelImported(fixture("floor.obj").c_str(), findStandardShader("LambertPhongGlobalTexUnlit"));
        // The checker image instead of the grey one, sampled texel by texel.
        const GLuint checker = textureFromFile("checker.png", fixture(""));
        glBindTexture(GL_TEXTURE_2D, checker);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        floorModel->meshes[0].diffuseTextures[0].id = checker;
    }
    void TearDown() override {
        objects = savedObjects;
        GameState::getInstance().projection = savedProjection;
        RenderTest::TearDown();
    }

    // Draws a floor of the given scale and returns the G-buffer colour.
    std::vector<uint8_t> drawFloor(float scale) {
        objects = {createGameObject("block", {0, 0, 0}, 0, 0, 0, {scale, 1, scale}, floorModel, nullptr, nullptr, 0,
                                    -1, -1)};
        renderGeometryPass();
        std::vector<uint8_t> rgba(static_cast<size_t>(kWindowWidth) * kWindowHeight * 4);
        glBindTexture(GL_TEXTURE_2D, renderTargets.gColorTexture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return rgba;
    }

    std::array<int, 3> colourAt(const std::vector<uint8_t>& rgba, float x, float z) {
        const GameState& state = GameState::getInstance();
        const glm::vec4 clip = state.projection * state.view * glm::vec4(x, 0.0f, z, 1.0f);
        const int px = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWindowWidth);
        const int py = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * kWindowHeight);  // rows bottom up
        const size_t i = (static_cast<size_t>(py) * kWindowWidth + px) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    ModelImported* floorModel = nullptr;
    std::vector<GameObject*> savedObjects;
    glm::mat4 savedProjection;
};

TEST_F(WorldTextureTest, TheTextureRepeatsEveryTwoWorldUnitsWhateverTheBlockScale) {
    const auto small = drawFloor(4.0f);
    const auto large = drawFloor(7.5f);
    // The 4 x 4 checker spans 2 units: texels are half a unit wide and alternate.
    const float points[][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {-0.75f, 1.25f}, {1.25f, -1.75f}};
    for (const auto& p : points) {
        EXPECT_EQ(colourAt(small, p[0], p[1]), colourAt(large, p[0], p[1])) << p[0] << ", " << p[1];
    }
    EXPECT_NE(colourAt(small, 0.25f, 0.25f), colourAt(small, 0.75f, 0.25f));
    EXPECT_EQ(colourAt(small, 0.25f, 0.25f), colourAt(small, 1.25f, 0.25f)) << "checker period: one unit";
    EXPECT_EQ(colourAt(large, 0.25f, 0.25f), colourAt(large, 2.25f, 0.25f)) << "tile period: two units";
    EXPECT_EQ(colourAt(large, 0.25f, 0.25f), colourAt(large, 0.25f, -1.75f));
}

}  // namespace
