// The bar that stands for one physics debug line (matrix without GL; drawer output with GL).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "render/GLDebugDrawer.h"
#include "render/ModelCube.h"
#include "render/Shader.h"
#include "render_helpers.h"

namespace {

// Multiplies p as a point with w = 1, so the matrix's translation counts, then keeps x, y and z
// without dividing by w.
glm::vec3 apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// In cube space the bar runs from y = -0.5 (start) to y = +0.5 (end).
const glm::vec3 kStart(0.0f, -0.5f, 0.0f);
const glm::vec3 kEnd(0.0f, 0.5f, 0.0f);

// Checks each axis on its own, so a failure names the component that is off.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(DebugLineMatrix, AVerticalLineLeansSlightlyTowardsPlusZ) {
    const glm::mat4 m = debugLineMatrix(glm::vec3(0, 0, 0), glm::vec3(0, 2, 0));
    expectNear(apply(m, kStart), glm::vec3(0, 0, 0), 1e-6f);
    // The lean comes from acos near 1 in single precision: a few percent of 0.0005 rad.
    expectNear(apply(m, kEnd), glm::vec3(0, 2, 0.001f), 5e-5f);
    // The bar's axis from start to end. With the end at (0, 2, 0.001), its length is sqrt(4 +
    // 0.000001) and its angle from +y is atan2(0.001, 2), about 0.0005 rad.
    const glm::vec3 axis = apply(m, kEnd) - apply(m, kStart);
    EXPECT_NEAR(glm::length(axis), std::sqrt(4.0f + 1e-6f), 1e-6f);
    EXPECT_NEAR(std::atan2(axis.z, axis.y), 0.0005f, 2.5e-5f);
    // The lean stays in the y-z plane, so the axis gains nothing along x.
    EXPECT_NEAR(axis.x, 0.0f, 1e-7f);
}

TEST(DebugLineMatrix, AZeroLengthLineBecomesAThousandthAlongPlusZ) {
    const glm::vec3 p(1.0f, -2.0f, 3.0f);
    const glm::mat4 m = debugLineMatrix(p, p);
    expectNear(apply(m, kStart), p, 1e-6f);
    expectNear(apply(m, kEnd), p + glm::vec3(0, 0, 0.001f), 1e-6f);
    // All 16 entries are checked, so a NaN or infinity anywhere in the matrix fails.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(m[c][r]));
    }
}

TEST(DebugLineMatrix, ALineAlongXIsABarFromZeroToThreeFourHundredthsThick) {
    const glm::mat4 m = debugLineMatrix(glm::vec3(0, 0, 0), glm::vec3(3, 0, 0));
    expectNear(apply(m, kStart), glm::vec3(0, 0, 0), 1e-6f);
    expectNear(apply(m, kEnd), glm::vec3(3, 0, 0), 1e-5f);
    // The cube's x and z edges become the bar's cross-section.
    const glm::vec3 crossX = apply(m, glm::vec3(0.5f, 0, 0)) - apply(m, glm::vec3(-0.5f, 0, 0));
    const glm::vec3 crossZ = apply(m, glm::vec3(0, 0, 0.5f)) - apply(m, glm::vec3(0, 0, -0.5f));
    // Each unit edge of the cube across the bar shrinks to 0.04, whatever the bar's length.
    EXPECT_NEAR(glm::length(crossX), 0.04f, 1e-6f);
    EXPECT_NEAR(glm::length(crossZ), 0.04f, 1e-6f);
    // A zero x on both edges means the cross-section stands square to a bar that runs along x.
    EXPECT_NEAR(crossX.x, 0.0f, 1e-6f);
    EXPECT_NEAR(crossZ.x, 0.0f, 1e-6f);
}

TEST(DebugLineMatrix, LinesFarFromTheOriginWhereTheNudgeIsRoundedAwayStayFinite) {
    struct Case {
        const char* name;
        glm::vec3 from, to;
    };
    // At these coordinates the float spacing is wider than the 0.001 nudge, so end and start can
    // round to the same value; the matrix must still be finite.
    const Case cases[] = {
        {"up, z = 40000", {0, 0, 40000}, {0, 2, 40000}},
        {"down, z = -70000", {5, 2, -70000}, {5, 0, -70000}},
        {"zero length, z = 32768", {1, 1, 32768}, {1, 1, 32768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::mat4 m = debugLineMatrix(c.from, c.to);
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) ASSERT_TRUE(std::isfinite(m[col][row]));
        // Positions this far out have steps of 1/128 or coarser.
        expectNear(apply(m, kStart), c.from, 0.02f);
        expectNear(apply(m, kEnd), c.to, 0.02f);
        const glm::vec3 crossX = apply(m, glm::vec3(0.5f, 0, 0)) - apply(m, glm::vec3(-0.5f, 0, 0));
        // The thickness gets the same loose 0.02 margin as the positions, since it comes from
        // coordinates rounded this far out.
        EXPECT_NEAR(glm::length(crossX), 0.04f, 0.02f);
    }
}

}  // namespace

// The drawer itself, with GL.
namespace {

using rendertest::RenderTest;

// Counts what draw sends through GL with a GL_PRIMITIVES_GENERATED query. Reading GL_QUERY_RESULT
// waits until the count is ready, and the query is deleted before returning.
GLuint primitivesDrawnBy(const std::function<void()>& draw) {
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);
    return primitives;
}

using DebugDrawerTest = RenderTest;

TEST_F(DebugDrawerTest, ALineIsOneCubeAndContactsAndTextDrawNothing) {
    GLDebugDrawer drawer;
    drawer.setDebugMode(0x8001);
    EXPECT_EQ(drawer.getDebugMode(), 0x8001);
    const btVector3 red(1, 0, 0);
    // 12 primitives is one cube: six faces of two triangles each.
    EXPECT_EQ(primitivesDrawnBy([&] { drawer.drawLine(btVector3(0, 0, 0), btVector3(3, 0, 0), red); }), 12u);
    EXPECT_EQ(primitivesDrawnBy([&] {
                  drawer.drawContactPoint(btVector3(0, 0, 0), btVector3(0, 1, 0), 0.1f, 10, red);
                  drawer.draw3dText(btVector3(0, 0, 0), "text");
              }),
              0u);
    // After the line was drawn, the cube program's ourColor uniform still holds red. The contact
    // and text calls drew nothing, so they did not replace it; only red and green are checked.
    GLfloat colour[3] = {};
    const GLuint program = drawer.cube->shader->programId;
    glGetUniformfv(program, glGetUniformLocation(program, "ourColor"), colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 0.0f);
}

TEST_F(DebugDrawerTest, BulletWarningsGoToStandardErrorBehindBulletError) {
    GLDebugDrawer drawer;
    // Standard error is captured from here until GetCapturedStderr. The expected text puts the
    // message right after "Bullet error" with no space, then a newline.
    testing::internal::CaptureStderr();
    drawer.reportErrorWarning("abc");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bullet errorabc\n");
}

}  // namespace
