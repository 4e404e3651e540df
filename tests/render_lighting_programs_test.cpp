// The five lighting programs against a picture taken when each was its own GLSL
// file: a crate drawn with each program in a row, through the whole frame
// pipeline. Building the programs from one shared body changed no pixel on Mesa's
// software renderer; the tolerance only absorbs another driver's rounding.
// RIFT_UPDATE_REFERENCE=1 rewrites the reference picture instead of comparing.
#include <GL/glew.h>

#include <SOIL/SOIL.h>

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "core/Frustum.h"
#include "platform/PngWriter.h"
#include "render/FramePipeline.h"
#include "render/ModelImported.h"
#include "render/StandardShaders.h"
#include "render_helpers.h"
#include "world/GameObject.h"

namespace {

using namespace rendertest;

// A quarter of the window on each side: small enough to keep in the repository.
constexpr int kShrink = 4;
constexpr int kWidth = kWindowWidth / kShrink;
constexpr int kHeight = kWindowHeight / kShrink;

// Levels a pixel may be off by, and how few pixels (a thousandth) may be off by more.
constexpr int kRoundingTolerance = 3;

std::string referencePath() { return fixture("lighting_programs.png"); }

// The window's back buffer, rows top to bottom, averaged over kShrink x kShrink blocks.
std::vector<uint8_t> shrunkFrame() {
    std::vector<uint8_t> full(static_cast<size_t>(kWindowWidth) * kWindowHeight * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, full.data());
    std::vector<uint8_t> small(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kShrink; ++dy)
                    for (int dx = 0; dx < kShrink; ++dx)
                        sum += full[((static_cast<size_t>(y) * kShrink + dy) * kWindowWidth + x * kShrink + dx) * 3 + c];
                small[((static_cast<size_t>(kHeight - 1 - y)) * kWidth + x) * 3 + c] =
                    static_cast<uint8_t>(sum / (kShrink * kShrink));
            }
        }
    }
    return small;
}

class LightingProgramsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        startRendererOnce();
        savedObjects = objects;
        objects.clear();
    }
    void TearDown() override {
        objects = savedObjects;
        renderMode = 0;
        RenderTest::TearDown();
    }
    std::vector<GameObject*> savedObjects;
};

TEST_F(LightingProgramsTest, EveryProgramDrawsTheCrateAsItsReferencePicture) {
    const std::string crate = "models/crate/crate.obj";  // the shipped crate: planks in its diffuse and normal maps
    auto* floorModel = new ModelImported(fixture("floor.obj").c_str(), findStandardShader("LambertPhong"));
    objects.push_back(createGameObject("floor", {0, 0, 0}, 0, 0, 0, {20, 1, 20}, floorModel, nullptr, nullptr, 0, -1,
                                       -1));
    float x = -4.0f;
    for (const StandardShaderSource& program : kStandardShaderSources) {
        auto* model = new ModelImported(crate.c_str(), findStandardShader(program.name));
        // turned a little, so the lit and the shaded faces both show
        objects.push_back(createGameObject(program.name, {x, 0.75f, 0}, 0, 0.5f, 0, {1.5f, 1.5f, 1.5f}, model, nullptr,
                                           nullptr, 0, -1, -1));
        x += 2.0f;
    }
    PointLight light;
    light.position = glm::vec3(-1.0f, 3.0f, 2.5f);
    light.diffuse = glm::vec3(1.0f);
    light.constant = 1.0f;
    light.linear = 0.09f;
    light.quadratic = 0.032f;
    LightRegistry::getInstance().registerLight(&light);

    const glm::vec3 eye(0.0f, 3.0f, 7.0f), target(0.0f, 0.5f, 0.0f), worldUp(0, 1, 0);
    GameState::getInstance().view = glm::lookAt(eye, target, worldUp);
    const glm::vec3 back = glm::normalize(eye - target);
    const glm::vec3 right = glm::normalize(glm::cross(worldUp, back));
    updateFrustumPlanes(back, glm::cross(back, right), right, eye);

    renderMode = 0;
    renderFrame();
    glFinish();
    const std::vector<uint8_t> picture = shrunkFrame();

    const char* update = std::getenv("RIFT_UPDATE_REFERENCE");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(writePng(referencePath(), kWidth, kHeight, 3, picture));
        GTEST_SKIP() << "reference written to " << referencePath();
    }
    const std::string drawn = ::testing::TempDir() + "lighting_programs.png";
    ASSERT_TRUE(writePng(drawn, kWidth, kHeight, 3, picture));
    int width = 0, height = 0, channels = 0;
    unsigned char* reference = SOIL_load_image(referencePath().c_str(), &width, &height, &channels, SOIL_LOAD_RGB);
    ASSERT_NE(reference, nullptr) << referencePath();
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    int differing = 0;
    for (size_t i = 0; i < picture.size(); i += 3) {
        int largest = 0;
        for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(picture[i + c] - reference[i + c]));
        if (largest > kRoundingTolerance) ++differing;
    }
    SOIL_free_image_data(reference);
    EXPECT_LE(differing, kWidth * kHeight / 1000) << "pixels off; compare " << drawn << " with " << referencePath();
}

}  // namespace
