// Meshes and textures: upload, texture units while drawing, image loading and the filter table.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "render/Mesh.h"
#include "render/Shader.h"
#include "render_helpers.h"
#include "support/LogCapture.h"

namespace {

using namespace rendertest;

// One triangle in the z = 0 plane with every other vertex field zero-initialised; under the
// identity camera set in SetUp it lies on screen, so each draw of it produces exactly one
// primitive.
std::vector<Vertex> oneTriangle() {
    Vertex a{}, b{}, c{};
    a.position = {0, 0, 0};
    b.position = {1, 0, 0};
    c.position = {0, 1, 0};
    return {a, b, c};
}

// Every texture built here shares the path "image.png"; only the GL id and the type string differ
// between them.
Texture texture(uint32_t id, const char* type) { return Texture{id, type, "image.png"}; }

// SetUp runs before each test, so each test gets its own normal-map program, made current with
// identity model, view and projection matrices, plus the checker and flat normal textures loaded
// from the fixture folder.
class MeshTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        program = std::make_unique<Shader>("shader/normalMapVert.glsl", "shader/normalMapFrag.glsl", "NORMAL_MAP");
        glUseProgram(program->programId);
        // Identity camera: the test triangle lands on screen, so the GL does not drop it.
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (const char* name : {"model", "view", "projection"}) {
            glUniformMatrix4fv(glGetUniformLocation(program->programId, name), 1, GL_FALSE, identity);
        }
        // As object drawing does: the shadow cube sampler must not share a unit with the 2D samplers.
        glUniform1i(glGetUniformLocation(program->programId, "depthMap"), 2);
        checker = textureFromFile("checker.png", fixture(""));
        normal = textureFromFile("flat_normal.png", fixture(""));
    }
    // Leaves the queried unit active afterwards, so call it only after any check on
    // GL_ACTIVE_TEXTURE.
    GLint boundOnUnit(int unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        return integerParameter(GL_TEXTURE_BINDING_2D);
    }
    std::unique_ptr<Shader> program;
    GLuint checker = 0, normal = 0;
};

TEST_F(MeshTest, DiffuseAndNormalTexturesTakeUnitsZeroAndOneAndLeaveUnitOneActive) {
    // Diffuse textures come first, then normal textures; draw must point the samplers at units 0
    // and 1, leave unit 1 active and unbind both units.
    Mesh mesh(oneTriangle(), {0, 1, 2}, {texture(checker, kDiffuseTextureType)}, {texture(normal, kNormalTextureType)});
    mesh.draw(*program);
    EXPECT_EQ(uniformInt(program->programId, "texture_diffuse"), 0);
    EXPECT_EQ(uniformInt(program->programId, "texture_normal"), 1);
    EXPECT_EQ(integerParameter(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    EXPECT_EQ(boundOnUnit(0), 0);
    EXPECT_EQ(boundOnUnit(1), 0);
}

TEST_F(MeshTest, ANormalTextureAloneTakesUnitZeroAndLeavesTheDiffuseSamplerAlone) {
    // The 5 is a marker: with no diffuse texture, draw must not write texture_diffuse at all, so
    // it still reads 5 afterwards.
    glUniform1i(glGetUniformLocation(program->programId, "texture_diffuse"), 5);
    Mesh mesh(oneTriangle(), {0, 1, 2}, {}, {texture(normal, kNormalTextureType)});
    mesh.draw(*program);
    EXPECT_EQ(uniformInt(program->programId, "texture_normal"), 0);
    EXPECT_EQ(uniformInt(program->programId, "texture_diffuse"), 5);
    EXPECT_EQ(integerParameter(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
}

TEST_F(MeshTest, AMeshWithoutTexturesTouchesNoTextureUnit) {
    // The checker goes on unit 0 and unit 3 is left active, so the test can see that draw changed
    // neither.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, checker);
    glActiveTexture(GL_TEXTURE3);
    Mesh mesh(oneTriangle(), {0, 1, 2}, {}, {});
    GLuint query = 0;
    // The primitives-generated query shows the triangle is still drawn even though no texture is
    // bound.
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    mesh.draw(*program);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    EXPECT_EQ(primitives, 1u) << "still drawn";
    EXPECT_EQ(integerParameter(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ(boundOnUnit(0), static_cast<GLint>(checker));
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(MeshTest, TriangleCountIsTheIndexCountOverThree) {
    // Seven indices give 7 / 3 = 2 by integer division; the leftover index does not make a
    // triangle.
    Mesh mesh(oneTriangle(), {0, 1, 2, 0, 2, 1, 0}, {}, {});
    EXPECT_EQ(mesh.triangleCount, 2u);
    EXPECT_NE(mesh.vao, 0u);
    EXPECT_EQ(mesh.vertices.size(), 3u) << "the CPU copy stays for collision shapes";
}

TEST_F(MeshTest, EmptyGeometryUploadsAndDrawsNothing) {
    // Either empty list means no VAO is made and triangleCount stays 0; draw must then leave the
    // active unit (4) as it was, even though a diffuse texture is attached.
    Mesh noVertices({}, {0, 1, 2}, {texture(checker, kDiffuseTextureType)}, {});
    Mesh noIndices(oneTriangle(), {}, {texture(checker, kDiffuseTextureType)}, {});
    for (const Mesh* mesh : {&noVertices, &noIndices}) {
        EXPECT_EQ(mesh->vao, 0u);
        EXPECT_EQ(mesh->triangleCount, 0u);
        glActiveTexture(GL_TEXTURE4);
        mesh->draw(*program);
        EXPECT_EQ(integerParameter(GL_ACTIVE_TEXTURE), GL_TEXTURE4);
    }
}

TEST_F(MeshTest, ALoadedImageIsAMipmappedRepeatingTexture) {
    EXPECT_EQ(textureWidth(checker), 4);
    EXPECT_EQ(textureParameter(checker, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(textureParameter(checker, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(checker, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(checker, GL_TEXTURE_WRAP_T), GL_REPEAT);
    // The mipmap chain exists down to 1 x 1.
    GLint smallest = 0;
    glBindTexture(GL_TEXTURE_2D, checker);
    // Level 2 of a 4-texel-wide texture is 4 >> 2 = 1 texel wide, the last level of the chain.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &smallest);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(smallest, 1);
}

TEST_F(MeshTest, AnImageThatCannotBeLoadedGivesAOnePixelTextureAndOneWarningNamingIt) {
    LogCapture log;
    // Even from a folder that does not exist, the loader returns a non-zero id for a 1 x 1 texture
    // and logs directory + "/" + name.
    const GLuint id = textureFromFile("nowhere.png", fixture("missing"));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(textureWidth(id), 1);
    const std::string text = log.text();
    EXPECT_NE(text.find("[warning]"), std::string::npos) << text;
    EXPECT_NE(text.find(fixture("missing") + "/nowhere.png"), std::string::npos) << text;
    // find and rfind agree only if "[warning]" occurs at most once; together with the check above,
    // that means exactly once.
    EXPECT_EQ(text.find("[warning]"), text.rfind("[warning]")) << "exactly one warning";
}

TEST_F(MeshTest, ImageNamesWithBackslashesAreResolvedWithSlashes) {
    LogCapture log;
    // The backslash is read as a slash, so this resolves to the fixture's checker: width 4 and no
    // warning show that it loaded.
    const GLuint id = textureFromFile(".\\checker.png", fixture(""));
    EXPECT_EQ(textureWidth(id), 4);
    EXPECT_FALSE(log.contains("[warning]")) << log.text();
}

TEST_F(MeshTest, TheFilterTableFollowsBilinearAndMipmapSettings) {
    struct Row {
        bool bilinear;
        int mipmapMode;
        GLint minFilter;  // 0: left unchanged
        GLint magFilter;
    };
    // Bilinear chooses LINEAR or NEAREST for magnification and for the base of the minification
    // filter; mipmapMode 0, 1 and 2 choose no mipmap, MIPMAP_NEAREST and MIPMAP_LINEAR; other
    // modes (7, -1) leave minification alone but still set magnification.
    const Row rows[] = {
        {true, 0, GL_LINEAR, GL_LINEAR},
        {true, 1, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {true, 2, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
        {true, 7, 0, GL_LINEAR},
        {false, 0, GL_NEAREST, GL_NEAREST},
        {false, 1, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
        {false, 2, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
        {false, -1, 0, GL_NEAREST},
    };
    GameState& state = GameState::getInstance();
    for (const Row& row : rows) {
        glBindTexture(GL_TEXTURE_2D, checker);
        // The starting filter always differs from the expected one, so a change is visible. For
        // example, the row {false, 1} expects GL_NEAREST_MIPMAP_NEAREST, so it starts from
        // GL_LINEAR; every other row starts from GL_NEAREST_MIPMAP_NEAREST, which rows with 0 must
        // keep.
        const GLint before = GL_NEAREST_MIPMAP_NEAREST == row.minFilter ? GL_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, before);
        state.bilinearFiltering = row.bilinear;
        state.mipmapMode = row.mipmapMode;
        applyTextureFilter();
        // A 0 in the table means unchanged, so the filter set just before is what must remain.
        const GLint expectedMin = row.minFilter ? row.minFilter : before;
        EXPECT_EQ(textureParameter(checker, GL_TEXTURE_MIN_FILTER), expectedMin)
            << row.bilinear << " " << row.mipmapMode;
        EXPECT_EQ(textureParameter(checker, GL_TEXTURE_MAG_FILTER), row.magFilter)
            << row.bilinear << " " << row.mipmapMode;
    }
}

TEST_F(MeshTest, FiltersAreReappliedOnlyWhileF4OrF5IsHeld) {
    GameState& state = GameState::getInstance();
    Mesh mesh(oneTriangle(), {0, 1, 2}, {texture(checker, kDiffuseTextureType)}, {});
    state.bilinearFiltering = false;
    state.mipmapMode = 0;
    mesh.draw(*program);
    // With no key held, draw keeps the loader's filter even though the state asks for nearest.
    EXPECT_EQ(textureParameter(checker, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR) << "no key held";

    // While F5 is held, draw reapplies the state's filter: not bilinear with mode 0 gives
    // GL_NEAREST both ways.
    Input::getInstance().down[GLFW_KEY_F5] = 1;
    mesh.draw(*program);
    EXPECT_EQ(textureParameter(checker, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(checker, GL_TEXTURE_MAG_FILTER), GL_NEAREST);

    // F5 is released and the state switched to bilinear; without a held key, draw must not pick
    // that up.
    Input::getInstance().down[GLFW_KEY_F5] = 0;
    state.bilinearFiltering = true;
    mesh.draw(*program);
    EXPECT_EQ(textureParameter(checker, GL_TEXTURE_MAG_FILTER), GL_NEAREST) << "keeps the last filter";

    // Holding F4 also makes draw reapply the filter, which is now bilinear.
    Input::getInstance().down[GLFW_KEY_F4] = 1;
    mesh.draw(*program);
    EXPECT_EQ(textureParameter(checker, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

}  // namespace
