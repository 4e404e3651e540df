// The six cube-face matrices of the shadow-casting light (no GL needed).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/LightRegistry.h"

namespace {

// Expected view direction and up vector for each cube face, in the order +X, -X, +Y, -Y, +Z, -Z,
// which is the order of the GL cube-map faces.
struct FaceCase {
    glm::vec3 direction;
    glm::vec3 up;
};
const FaceCase kFaces[6] = {
    {{1, 0, 0}, {0, -1, 0}}, {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}}, {{0, 0, -1}, {0, -1, 0}},
};

// The registry is a singleton: its light list is saved before each test and restored afterwards,
// so pointers to the test's local lights do not remain in it.
class ShadowTransformsTest : public ::testing::Test {
protected:
    void SetUp() override { saved = LightRegistry::getInstance().lights; }
    void TearDown() override { LightRegistry::getInstance().lights = saved; }
    std::vector<PointLight*> saved;
};

// Perspective division: clip coordinates divided by w.
glm::vec3 ndc(const glm::mat4& m, const glm::vec3& p) {
    const glm::vec4 clip = m * glm::vec4(p, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST_F(ShadowTransformsTest, EachFaceLooksAlongItsAxisWithItsUpVector) {
    LightRegistry& registry = LightRegistry::getInstance();
    PointLight light;
    light.position = glm::vec3(1.0f, 2.0f, 3.0f);
    registry.lights = {&light};
    registry.computeShadowTransforms();

    for (int i = 0; i < 6; ++i) {
        const glm::mat4& m = registry.shadowTransforms[i];
        const glm::vec3 ahead = light.position + 10.0f * kFaces[i].direction;
        // A point 10 units along the face's axis must land at the centre of the face, (0, 0).
        const glm::vec3 centre = ndc(m, ahead);
        EXPECT_NEAR(centre.x, 0.0f, 1e-5f) << "face " << i;
        EXPECT_NEAR(centre.y, 0.0f, 1e-5f) << "face " << i;
        // The up vector points to the top of the face image.
        EXPECT_NEAR(ndc(m, ahead + kFaces[i].up).y, 0.1f, 1e-5f) << "face " << i;
        // w equals the distance along the view axis, here 10.
        EXPECT_NEAR((m * glm::vec4(ahead, 1.0f)).w, 10.0f, 1e-4f) << "face " << i;
    }
}

TEST_F(ShadowTransformsTest, ProjectionCoversOneToAHundredUnitsAtNinetyDegrees) {
    LightRegistry& registry = LightRegistry::getInstance();
    PointLight light;  // at the origin: the view is a pure rotation
    registry.lights = {&light};
    registry.computeShadowTransforms();
    const glm::mat4& m = registry.shadowTransforms[0];
    // The near plane at 1 maps to depth -1 and the far plane at 100 maps to +1.
    EXPECT_NEAR(ndc(m, glm::vec3(1.0f, 0, 0)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(ndc(m, glm::vec3(100.0f, 0, 0)).z, 1.0f, 1e-5f);
    // 45 degrees off the axis is the edge of the face.
    EXPECT_NEAR(std::fabs(ndc(m, glm::vec3(5.0f, 0, 5.0f)).x), 1.0f, 1e-5f);
    // Depth terms of the perspective: -101/99 and -200/99.
    const glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(0, -1, 0));
    const glm::mat4 projection = m * glm::inverse(view);
    // With n = 1 and f = 100: -(f+n)/(f-n) = -101/99 and -2fn/(f-n) = -200/99, and the -1 in
    // [2][3] makes w the negated view-space z.
    EXPECT_NEAR(projection[2][2], -101.0f / 99.0f, 1e-5f);
    EXPECT_NEAR(projection[3][2], -200.0f / 99.0f, 1e-5f);
    EXPECT_NEAR(projection[2][3], -1.0f, 1e-6f);
}

TEST_F(ShadowTransformsTest, WithoutALightThePreviousMatricesStay) {
    LightRegistry& registry = LightRegistry::getInstance();
    PointLight light;
    light.position = glm::vec3(4.0f, 5.0f, 6.0f);
    registry.lights = {&light};
    registry.computeShadowTransforms();
    glm::mat4 before[6];
    for (int i = 0; i < 6; ++i) before[i] = registry.shadowTransforms[i];

    registry.lights.clear();
    // With no lights registered, the call keeps the six matrices from the previous call.
    registry.computeShadowTransforms();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(registry.shadowTransforms[i], before[i]) << "face " << i;
}

TEST_F(ShadowTransformsTest, OnlyTheFirstRegisteredLightCastsShadows) {
    LightRegistry& registry = LightRegistry::getInstance();
    PointLight first, second;
    first.position = glm::vec3(0, 3, 0);
    second.position = glm::vec3(50, 3, 0);
    registry.lights = {&first, &second};
    registry.computeShadowTransforms();
    glm::mat4 expected[6];
    // Only the first light's position is used; the second, 50 units away, has no effect on the
    // matrices.
    shadowTransformsFor(first.position, expected);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(registry.shadowTransforms[i], expected[i]);
}

}  // namespace
