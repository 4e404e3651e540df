// The whole frame pipeline on a small scene (floor, a box, one point light),
// rendered into the real window and read back. The pictures are kept under the
// build folder (test-artefacts/) for a human to look at.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <sys/stat.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

#include "core/Config.h"
#include "core/Frustum.h"
#include "platform/PngWriter.h"
#include "render/FramePipeline.h"
#include "render/ModelImported.h"
#include "render/RenderTargets.h"
#include "render/Shader.h"
#include "render/StandardShaders.h"
#include "render_helpers.h"
#include "world/GameObject.h"
#include "world/Transform.h"

namespace {

using namespace rendertest;

constexpr int kWidth = kWindowWidth;
constexpr int kHeight = kWindowHeight;

struct Image {
    std::vector<uint8_t> rgb;  // rows top to bottom
    std::array<int, 3> at(int x, int yFromTop) const {
        const size_t i = (static_cast<size_t>(yFromTop) * kWidth + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

std::string artefactDir() {
    const std::string dir = std::string(RIFT_GAME_DIR) + "/../test-artefacts";
    mkdir(dir.c_str(), 0755);
    return dir;
}

class PipelineImageTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        startRendererOnce();
        savedObjects = objects;
        objects.clear();

        Shader* lambertPhong = findStandardShader("LambertPhong");
        auto* floorModel = new ModelImported(fixture("floor.obj").c_str(), lambertPhong);
        auto* boxModel = new ModelImported(fixture("cube.obj").c_str(), lambertPhong);
        objects.push_back(createGameObject("floor", {0, 0, 0}, 0, 0, 0, {20, 1, 20}, floorModel, nullptr, nullptr, 0,
                                           -1, -1));
        objects.push_back(
            createGameObject("box", {0, 0.5f, 0}, 0, 0, 0, {1, 1, 1}, boxModel, nullptr, nullptr, 0, -1, -1));

        light.position = kLightPosition;
        light.diffuse = glm::vec3(1.0f);
        light.constant = 1.0f;
        light.linear = 0.09f;
        light.quadratic = 0.032f;
        LightRegistry::getInstance().registerLight(&light);

        const glm::vec3 eye(-1.5f, 4.0f, 6.0f), target(0.5f, 0.0f, 0.0f), worldUp(0, 1, 0);
        GameState::getInstance().view = glm::lookAt(eye, target, worldUp);
        const glm::vec3 back = glm::normalize(eye - target);
        const glm::vec3 right = glm::normalize(glm::cross(worldUp, back));
        updateFrustumPlanes(back, glm::cross(back, right), right, eye);
    }
    void TearDown() override {
        objects = savedObjects;
        renderMode = 0;
        RenderTest::TearDown();
    }

    Image render(int mode, const char* artefactName) {
        renderMode = mode;
        renderFrame();
        glFinish();
        Image image;
        std::vector<uint8_t> bottomUp(kWidth * kHeight * 3);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        image.rgb.resize(bottomUp.size());
        for (int y = 0; y < kHeight; ++y) {
            std::copy_n(&bottomUp[(kHeight - 1 - y) * kWidth * 3], kWidth * 3, &image.rgb[y * kWidth * 3]);
        }
        writePng(artefactDir() + "/" + artefactName, kWidth, kHeight, 3, image.rgb);
        return image;
    }

    // Mean brightness of a 5 x 5 patch around where a world point lands on the screen.
    double brightnessAt(const Image& image, const glm::vec3& world) {
        const GameState& state = GameState::getInstance();
        const glm::vec4 clip = state.projection * state.view * glm::vec4(world, 1.0f);
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
        const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight);
        EXPECT_TRUE(x >= 2 && x < kWidth - 2 && y >= 2 && y < kHeight - 2) << "point off screen";
        double sum = 0.0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const auto p = image.at(x + dx, y + dy);
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        }
        return sum / 25.0;
    }

    const glm::vec3 kLightPosition{-2.0f, 2.5f, 0.0f};
    PointLight light;
    std::vector<GameObject*> savedObjects;
};

TEST_F(PipelineImageTest, FloorNearTheLightIsBrighterThanFarFromIt) {
    const Image lit = render(1, "pipeline_ssao_off.png");
    const double nearLight = brightnessAt(lit, {-2.0f, 0.0f, 0.0f});
    const double farAway = brightnessAt(lit, {5.0f, 0.0f, -6.0f});
    EXPECT_GT(nearLight, 1.5 * farAway) << nearLight << " vs " << farAway;
    EXPECT_GT(farAway, 0.0) << "ambient light reaches everything";
}

TEST_F(PipelineImageTest, TheBoxCastsAShadowOnTheFloor) {
    const Image lit = render(1, "pipeline_ssao_off.png");
    // The box blocks the light towards (1, 0, 0); (1, 0, 2) sees the light past it.
    const double inShadow = brightnessAt(lit, {1.0f, 0.0f, 0.0f});
    const double beside = brightnessAt(lit, {1.0f, 0.0f, 2.0f});
    EXPECT_LT(inShadow, 0.5 * beside) << inShadow << " vs " << beside;
}

TEST_F(PipelineImageTest, AmbientOcclusionDarkensTheCornerOfBoxAndFloorOnly) {
    const Image withSsao = render(0, "pipeline_ssao_on.png");
    const Image withoutSsao = render(1, "pipeline_ssao_off.png");
    const glm::vec3 corner(-0.52f, 0.0f, 0.0f);  // lit floor right beside the box's lit side
    const glm::vec3 openFloor(2.5f, 0.0f, 2.5f);
    EXPECT_LT(brightnessAt(withSsao, corner), 0.9 * brightnessAt(withoutSsao, corner));
    EXPECT_GT(brightnessAt(withSsao, openFloor), 0.9 * brightnessAt(withoutSsao, openFloor))
        << "a flat open floor occludes nothing";
}

TEST_F(PipelineImageTest, OcclusionOnlyModeShowsGreyLevels) {
    const Image occlusion = render(2, "pipeline_ssao_only.png");
    for (size_t i = 0; i < occlusion.rgb.size(); i += 3) {
        ASSERT_EQ(occlusion.rgb[i], occlusion.rgb[i + 1]) << "pixel " << i / 3;
        ASSERT_EQ(occlusion.rgb[i], occlusion.rgb[i + 2]) << "pixel " << i / 3;
    }
    EXPECT_LT(brightnessAt(occlusion, {-0.52f, 0.0f, 0.0f}), brightnessAt(occlusion, {2.5f, 0.0f, 2.5f}));
}

// The shadow map is drawn again only when something in it moved, and then only what
// moves over a copy of what stands still. After each change the frame must equal one
// whose map was drawn whole, and show the change.
TEST_F(PipelineImageTest, TheCachedShadowFollowsWhatMovedInTheSameFrame) {
    ASSERT_NE(renderTargets.stillShadowFramebuffer, 0u) << "the driver cannot copy the still casters' map";
    GameObject& box = *objects.back();
    const glm::vec3 shadowBefore(1.0f, 0.0f, 0.0f);      // behind the box, seen from the light
    const glm::vec3 shadowAfterMove(1.0f, 0.0f, -3.0f);  // behind the box once it stands at z = -3
    render(1, "pipeline_shadow_cache_start.png");
    struct Change {
        const char* name;
        void (*apply)(GameObject& box, PointLight& light);
    };
    const Change changes[] = {
        {"nothing moved", [](GameObject&, PointLight&) {}},
        {"the box moved", [](GameObject& b, PointLight&) { b.transform->modelMatrix[3].z = -2.0f; }},
        {"the box moved on", [](GameObject& b, PointLight&) { b.transform->modelMatrix[3].z = -3.0f; }},
        {"the light moved", [](GameObject&, PointLight& l) { l.position.z = -3.0f; }},
        {"the box rotated", [](GameObject& b, PointLight&) {
             b.transform->modelMatrix = glm::rotate(b.transform->modelMatrix, 0.7f, glm::vec3(0, 1, 0));
         }},
        {"the box rotated back", [](GameObject& b, PointLight&) {
             b.transform->modelMatrix = glm::rotate(b.transform->modelMatrix, -0.7f, glm::vec3(0, 1, 0));
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(box, light);
        const Image cached = render(1, "pipeline_shadow_cache_cached.png");
        drawWholeShadowMapNextFrame();
        const Image whole = render(1, "pipeline_shadow_cache_whole.png");
        ASSERT_EQ(cached.rgb, whole.rgb);
    }
    // The shadow went with the box (and the light at the box's new z throws it along +x again).
    const Image last = render(1, "pipeline_shadow_cache_end.png");
    EXPECT_LT(brightnessAt(last, shadowAfterMove), 0.5 * brightnessAt(last, shadowBefore));
}

}  // namespace

// The shipped occlusion program folds the projection into one matrix per pixel for speed;
// the plain evaluation (each sample projected and divided on its own) is the picture it must
// give. At full scale the two agree to the byte. Below it a sample that lands within a
// rounding error of a texel's edge may read the neighbouring texel in one program and not in
// the other: that flips one sample of sixteen in a few pixels, and nothing more.
TEST_F(PipelineImageTest, TheOcclusionProgramGivesThePlainEvaluationsPicture) {
    const std::string plainPath = std::string(RIFT_SOURCE_DIR) + "/bench/shader/ssaoExactFrag.glsl";
    const auto plain = std::make_unique<Shader>(kQuadVertPath, plainPath.c_str());
    ASSERT_NE(plain->programId, 0u);
    Shader* shipped = renderTargets.ssaoShader;
    struct Picture {
        int width, height;
        std::vector<uint8_t> rgb;
    };
    // The composition's output, occlusion only: the window at scale 1, else the drawn part.
    auto occlusionPicture = [&](Shader* program) {
        renderTargets.ssaoShader = program;
        renderMode = 2;
        renderFrame();
        renderTargets.ssaoShader = shipped;
        Picture p{renderTargets.viewportWidth, renderTargets.viewportHeight, {}};
        p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
        glFinish();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneIsScaled() ? renderTargets.sceneFramebuffer : 0);
        if (!sceneIsScaled()) glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, p.width, p.height, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return p;
    };
    for (const float scale : {1.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE(scale);
        setRenderScale(scale);
        const Picture mine = occlusionPicture(shipped), reference = occlusionPicture(plain.get());
        setRenderScale(1.0f);
        ASSERT_EQ(mine.rgb.size(), reference.rgb.size());
        long differing = 0, occluded = 0;
        int worst = 0;
        for (size_t i = 0; i < mine.rgb.size(); i += 3) {
            const int d = std::abs(int(mine.rgb[i]) - int(reference.rgb[i]));
            differing += d > 0;
            occluded += reference.rgb[i] < 250;
            worst = std::max(worst, d);
        }
        ASSERT_GT(occluded, 100) << "the scene shows occlusion to compare";
        if (scale == 1.0f) {
            EXPECT_EQ(differing, 0);
        } else {
            // One sample of sixteen, spread by the 4 x 4 blur, moves a pixel by at most 3 levels.
            EXPECT_LE(worst, 3);
            EXPECT_LE(differing, static_cast<long>(mine.rgb.size() / 3 / 200));
        }
    }
}

// An occlusion program that works in view space, as the design has it, gets the view
// as "camera" (the shipped one reads view-space positions and does not ask for it).
TEST_F(PipelineImageTest, TheOcclusionPassHandsTheViewToItsProgramAsCamera) {
    const std::string vertexPath = ::testing::TempDir() + "camera_quad_vert.glsl";
    const std::string fragmentPath = ::testing::TempDir() + "camera_ssao_frag.glsl";
    std::ofstream(vertexPath) << "#version 330 core\nlayout (location = 0) in vec3 aPos;\n"
                                 "void main() { gl_Position = vec4(aPos, 1.0); }\n";
    std::ofstream(fragmentPath) << "#version 330 core\nout vec4 color;\nuniform mat4 camera;\n"
                                   "void main() { color = vec4(camera[3].xyz, camera[0][0]); }\n";
    const auto viewSpaceProgram = std::make_unique<Shader>(vertexPath.c_str(), fragmentPath.c_str());
    std::remove(vertexPath.c_str());
    std::remove(fragmentPath.c_str());
    Shader* shipped = renderTargets.ssaoShader;
    renderTargets.ssaoShader = viewSpaceProgram.get();
    renderSsaoPass();
    renderTargets.ssaoShader = shipped;

    const GLuint id = viewSpaceProgram->programId;
    const GLint location = glGetUniformLocation(id, "camera");
    ASSERT_NE(location, -1) << "the replacement program declares camera";
    glm::mat4 camera(0.0f);
    glGetUniformfv(id, location, &camera[0][0]);
    EXPECT_EQ(camera, GameState::getInstance().view);
}
