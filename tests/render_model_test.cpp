// Imported models: real OBJ files through assimp, texture sharing, the light
// uniforms of the scene pass and the triangle counter.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/Config.h"
#include "render/ModelImported.h"
#include "render/Shader.h"
#include "render_helpers.h"
#include "support/LogCapture.h"

namespace {

using namespace rendertest;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// True when anything at all, file or directory, exists at path.
bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A bare if statement with no braces, so use it alone as the first statement of a test body; it
// skips the test when the assimp models directory is absent.
#define REQUIRE_ASSIMP_TEST_MODELS()                                                                   \
    if (!fileExists(kAssimpModels)) GTEST_SKIP() << "install the assimp-testmodels package for this test"

// lit and shadow are static and created only on the first SetUp, so every test shares one lit
// program and one default-constructed shadow program; each SetUp installs the shadow program as
// the game state's shadowShader, which the shadow-pass test checks is current.
class ModelTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        if (!lit) {
            lit = new Shader("shader/LambertPhongVert.glsl", "shader/LambertPhongFrag.glsl");
            shadow = new Shader();
        }
        GameState::getInstance().shadowShader = shadow;
    }
    // The -1 start value stays if the read fails, so a missing uniform shows as -1 rather than as
    // zero.
    glm::vec3 uniformVec3(const char* name) {
        glm::vec3 value(-1.0f);
        glGetUniformfv(lit->programId, glGetUniformLocation(lit->programId, name), glm::value_ptr(value));
        return value;
    }
    // Same as uniformVec3 for a single float uniform.
    float uniformFloat(const char* name) {
        float value = -1.0f;
        glGetUniformfv(lit->programId, glGetUniformLocation(lit->programId, name), &value);
        return value;
    }
    static Shader* lit;
    static Shader* shadow;
};
Shader* ModelTest::lit = nullptr;
Shader* ModelTest::shadow = nullptr;

TEST_F(ModelTest, TheAssimpBoxBecomesTwelveTrianglesWithDefinedNormals) {
    REQUIRE_ASSIMP_TEST_MODELS();
    ModelImported box((kAssimpModels + "box.obj").c_str(), lit);
    ASSERT_EQ(box.meshes.size(), 1u);
    const Mesh& mesh = box.meshes[0];
    EXPECT_EQ(mesh.triangleCount, 12u);
    // directory is the model's path without the file name and its final slash.
    EXPECT_EQ(box.directory, "/usr/share/assimp/models/OBJ");
    // The file has no normals and the importer is not asked for them: every vertex gets +Y,
    // and a unit tangent perpendicular to it.
    for (const Vertex& vertex : mesh.vertices) {
        EXPECT_EQ(vertex.normal, glm::vec3(0, 1, 0));
        EXPECT_NEAR(glm::length(vertex.tangent), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(vertex.tangent, vertex.normal), 0.0f, 1e-5f);
    }
    // The box is centred on the origin; its radius sqrt(0.75) = sqrt(3 × 0.5²) is the distance
    // from the centre to a corner of a unit cube.
    const glm::vec3 centre = box.computeCenter(glm::mat4(1.0f));
    EXPECT_NEAR(glm::length(centre), 0.0f, 1e-5f);
    EXPECT_NEAR(box.computeRadius(centre, glm::mat4(1.0f)), std::sqrt(0.75f), 1e-5f);
}

// The spider's materials name their images Windows-style (".\\SpiderTex.jpg"); four of its five
// materials are used. One image is a progressive JPEG, which the image loader cannot read. Should
// it load after all, SOIL's calls into its own decoder went to another library's stb_image (one
// that comes ahead of SOIL in the link order), and the game no longer reads images as shipped.
TEST_F(ModelTest, TheTexturedAssimpSpiderLoadsEveryUsedImageOnce) {
    REQUIRE_ASSIMP_TEST_MODELS();
    LogCapture log;
    ModelImported spider((kAssimpModels + "spider.obj").c_str(), lit);
    ASSERT_GT(spider.meshes.size(), 4u);
    // Four images for the four materials in use; each is loaded once however many meshes share it.
    ASSERT_EQ(spider.texturesLoaded.size(), 4u);
    for (const Texture& texture : spider.texturesLoaded) {
        EXPECT_EQ(texture.type, kDiffuseTextureType);
        // Only the progressive JPEG stays a 1-texel texture; every other image must be wider.
        const bool unreadable = texture.path == ".\\engineflare1.jpg";
        EXPECT_EQ(textureWidth(texture.id) > 1, !unreadable)
            << texture.path << (unreadable ? " was read: is SOIL decoding with another library's stb_image?" : "");
    }
    for (const Mesh& mesh : spider.meshes) {
        EXPECT_EQ(mesh.diffuseTextures.size(), 1u);
        EXPECT_TRUE(mesh.normalTextures.empty());
    }
    const std::string text = log.text();
    // One warning for the whole model, and it names the unreadable image.
    EXPECT_EQ(text.find("[warning]"), text.rfind("[warning]")) << text;
    EXPECT_NE(text.find("engineflare1.jpg"), std::string::npos) << text;
}

TEST_F(ModelTest, AMissingFilePrintsTheImporterErrorAndGivesAnEmptyModel) {
    // The importer's error goes to standard output, not to the log, so standard output is captured
    // around the load.
    CaptureStdout();
    ModelImported missing(fixture("no_such_model.obj").c_str(), lit);
    const std::string output = GetCapturedStdout();
    // rfind(prefix, 0) returns 0 only when the output begins with the prefix.
    EXPECT_EQ(output.rfind(kAssimpErrorPrefix, 0), 0u) << output;
    EXPECT_GT(output.size(), std::string(kAssimpErrorPrefix).size() + 1) << "the importer's message follows";
    // The first newline is the last character, so the output is a single line.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line";
    EXPECT_TRUE(missing.meshes.empty());
    EXPECT_TRUE(missing.directory.empty());

    // Seeding the counter with 7 shows that drawing an empty model adds nothing and does not reset
    // it.
    GameState::getInstance().trianglesDrawn = 7;
    missing.draw(glm::mat4(1.0f));
    EXPECT_EQ(GameState::getInstance().trianglesDrawn, 7u);
    EXPECT_EQ(missing.computeRadius(glm::vec3(0), glm::mat4(1.0f)), 0.0f);
}

TEST_F(ModelTest, MaterialsSharingAnImageShareOneTexture) {
    // Three meshes but two images: texturesLoaded keeps each image path once, in the order first
    // met.
    ModelImported model(fixture("shared_textures.obj").c_str(), lit);
    ASSERT_EQ(model.meshes.size(), 3u);
    ASSERT_EQ(model.texturesLoaded.size(), 2u);
    EXPECT_EQ(model.texturesLoaded[0].path, "checker.png");
    EXPECT_EQ(model.texturesLoaded[1].path, "flat_normal.png");

    const Mesh& painted = model.meshes[0];
    const Mesh& bumped = model.meshes[1];
    const Mesh& paintedToo = model.meshes[2];
    EXPECT_EQ(paintedToo.diffuseTextures.at(0).id, painted.diffuseTextures.at(0).id);
    // The bump map is the checker already loaded as a diffuse map: same texture, first type kept.
    ASSERT_EQ(bumped.normalTextures.size(), 1u);
    // The cache matches on the image path alone, so the bump map reuses the checker's diffuse
    // entry, type included; the bumped mesh's own diffuse map is the other image.
    EXPECT_EQ(bumped.normalTextures[0].id, painted.diffuseTextures[0].id);
    EXPECT_EQ(bumped.normalTextures[0].type, kDiffuseTextureType);
    EXPECT_NE(bumped.diffuseTextures.at(0).id, painted.diffuseTextures[0].id);
}

TEST_F(ModelTest, TwoModelsUsingOneImageEachLoadTheirOwnTexture) {
    // The cache belongs to each model, so two models of the same file each upload the image.
    ModelImported first(fixture("shared_textures.obj").c_str(), lit);
    ModelImported second(fixture("shared_textures.obj").c_str(), lit);
    EXPECT_NE(first.texturesLoaded[0].id, second.texturesLoaded[0].id);
}

TEST_F(ModelTest, AnUnreadableImageIsReplacedOnceAndTheModelStillDraws) {
    LogCapture log;
    ModelImported model(fixture("missing_image.obj").c_str(), lit);
    // The failed image keeps an entry whose texture is 1 x 1, so a later material naming it reuses
    // that texture without reading the file again.
    ASSERT_EQ(model.texturesLoaded.size(), 1u) << "remembered, so the file is not tried again";
    EXPECT_EQ(textureWidth(model.texturesLoaded[0].id), 1);
    EXPECT_TRUE(log.contains("nowhere.png")) << log.text();
    model.draw(glm::mat4(1.0f));
    EXPECT_EQ(GameState::getInstance().trianglesDrawn, 1u);
}

TEST_F(ModelTest, AMeshWithoutTextureCoordinatesOrNormalsGetsDefinedValues) {
    ModelImported bare(fixture("bare_triangle.obj").c_str(), lit);
    ASSERT_EQ(bare.meshes.size(), 1u);
    for (const Vertex& vertex : bare.meshes[0].vertices) {
        // Missing texture coordinates become (0, 0); missing normals become +Y, with a unit
        // tangent perpendicular to it.
        EXPECT_EQ(vertex.texCoords, glm::vec2(0.0f));
        EXPECT_EQ(vertex.normal, glm::vec3(0, 1, 0));
        EXPECT_NEAR(glm::dot(vertex.tangent, vertex.normal), 0.0f, 1e-6f);
        EXPECT_NEAR(glm::length(vertex.tangent), 1.0f, 1e-6f);
    }
    EXPECT_TRUE(bare.texturesLoaded.empty());
}

TEST_F(ModelTest, APathWithoutASlashUsesTheWholePathAsDirectory) {
    gltest::ScopedDataDir unused;  // keeps the working directory restored afterwards
    // Moves into the fixture folder so that the bare file name opens.
    ASSERT_EQ(chdir(fixture("").c_str()), 0);
    LogCapture log;
    ModelImported model("shared_textures.obj", lit);
    // With no slash in the path the whole path becomes the directory, so images are sought as
    // "shared_textures.obj/checker.png", which fails and is logged.
    EXPECT_EQ(model.directory, "shared_textures.obj");
    EXPECT_TRUE(log.contains("shared_textures.obj/checker.png")) << log.text();
}

TEST_F(ModelTest, CentreAndRadiusFollowTheMatrix) {
    ModelImported cube(fixture("cube.obj").c_str(), lit);
    // Translate, then scale: the cube is stretched by (2, 4, 6) about (3, 4, 5). A corner at (0.5,
    // 0.5, 0.5) moves by (1, 2, 3) from the centre, giving a radius of sqrt(1 + 4 + 9).
    const glm::mat4 placed = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(3, 4, 5)), glm::vec3(2, 4, 6));
    const glm::vec3 centre = cube.computeCenter(placed);
    EXPECT_NEAR(glm::distance(centre, glm::vec3(3, 4, 5)), 0.0f, 1e-5f);
    EXPECT_NEAR(cube.computeRadius(centre, placed), std::sqrt(1.0f + 4.0f + 9.0f), 1e-5f);
}

TEST_F(ModelTest, TheScenePassCountsTrianglesPerDrawAndTheShadowPassDoesNot) {
    ModelImported model(fixture("shared_textures.obj").c_str(), lit);
    GameState& state = GameState::getInstance();
    state.trianglesDrawn = 0;
    model.draw(glm::mat4(1.0f));
    // This model has three triangles in all, added once per scene-pass draw.
    EXPECT_EQ(state.trianglesDrawn, 3u);
    model.draw(glm::mat4(1.0f));
    EXPECT_EQ(state.trianglesDrawn, 6u) << "drawn for two objects, counted twice";

    // The flag is cleared before the checks so that a failing check does not leave the shadow pass
    // on for later tests.
    state.shadowPass = true;
    model.draw(glm::mat4(1.0f));
    state.shadowPass = false;
    EXPECT_EQ(state.trianglesDrawn, 6u);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), shadow->programId) << "the shadow pass draws with the shadow program";
}

TEST_F(ModelTest, TheScenePassUploadsEveryLightAndTheCamera) {
    PointLight lights[3];
    for (int i = 0; i < 3; ++i) {
        // Each field gets a value that depends on the index, so every uniform read names its slot:
        // constant of light 2 = 1 + 2 = 3, linear of light 0 = 0.5, quadratic of light 1 = 0.25 +
        // 1 = 1.25.
        lights[i].position = glm::vec3(i, 2.0f * i, 3.0f * i);
        lights[i].diffuse = glm::vec3(0.1f * i, 0.2f, 0.3f);
        lights[i].constant = 1.0f + i;
        lights[i].linear = 0.5f + i;
        lights[i].quadratic = 0.25f + i;
        LightRegistry::getInstance().registerLight(&lights[i]);
    }
    GameState& state = GameState::getInstance();
    state.normalMapping = false;
    // The ambient value is uploaded as ambientTerm during the draw; it is set back to 0.1 before
    // any check can fail.
    Config::getInstance().ambient = 0.3f;
    ModelImported model(fixture("cube.obj").c_str(), lit);
    model.draw(glm::mat4(2.0f));
    Config::getInstance().ambient = 0.1f;

    EXPECT_EQ(uniformInt(lit->programId, "lightCount"), 3);
    EXPECT_EQ(uniformVec3("pointlights[2].position"), lights[2].position);
    EXPECT_EQ(uniformVec3("pointlights[1].diffuse"), lights[1].diffuse);
    EXPECT_FLOAT_EQ(uniformFloat("pointlights[2].constant"), 3.0f);
    EXPECT_FLOAT_EQ(uniformFloat("pointlights[0].linear"), 0.5f);
    EXPECT_FLOAT_EQ(uniformFloat("pointlights[1].quadratic"), 1.25f);
    EXPECT_FLOAT_EQ(uniformFloat("ambientTerm"), 0.3f);
    // farPlane 100 and depthMap on unit 2 are uploaded by the scene pass whatever the lights are.
    EXPECT_FLOAT_EQ(uniformFloat("farPlane"), 100.0f);
    EXPECT_EQ(uniformInt(lit->programId, "depthMap"), 2);
    state.normalMapping = true;
}

TEST_F(ModelTest, WithoutLightsTheScenePassDrawsWithLightCountZero) {
    ModelImported model(fixture("cube.obj").c_str(), lit);
    // No light is registered here, yet the draw still goes through and counts the cube's 12
    // triangles.
    model.draw(glm::mat4(1.0f));
    EXPECT_EQ(uniformInt(lit->programId, "lightCount"), 0);
    EXPECT_EQ(GameState::getInstance().trianglesDrawn, 12u);
}

TEST_F(ModelTest, MoreLightsThanTheProgramsHoldUploadWhatFitsAndWarnOnce) {
    // Each light's x position is its index, so the last slot's x shows which light filled it: slot
    // kMaxShaderLights - 1 holds light kMaxShaderLights - 1, so the first lights in registration
    // order are the ones kept.
    std::vector<PointLight> lights(kMaxShaderLights + 6);
    for (size_t i = 0; i < lights.size(); ++i) {
        lights[i].position = glm::vec3(static_cast<float>(i), 0, 0);
        LightRegistry::getInstance().registerLight(&lights[i]);
    }
    ModelImported model(fixture("cube.obj").c_str(), lit);
    // The capture starts after loading, so only the draws' output is checked.
    LogCapture log;
    model.draw(glm::mat4(1.0f));
    // Two draws but one warning: the overflow is reported only once, and both draws still count 12
    // triangles each, 24 in all.
    model.draw(glm::mat4(1.0f));
    EXPECT_EQ(uniformInt(lit->programId, "lightCount"), kMaxShaderLights);
    const std::string last = "pointlights[" + std::to_string(kMaxShaderLights - 1) + "].position";
    EXPECT_EQ(uniformVec3(last.c_str()).x, static_cast<float>(kMaxShaderLights - 1));
    EXPECT_EQ(GameState::getInstance().trianglesDrawn, 24u) << "both draws went through";
    const std::string text = log.text();
    ASSERT_NE(text.find("[warning]"), std::string::npos) << text;
    EXPECT_EQ(text.find("[warning]"), text.rfind("[warning]")) << text;
}

}  // namespace
