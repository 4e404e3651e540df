// Camera constants, the projection and the view-frustum culling test (no GL needed).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "core/Frustum.h"
#include "core/GameState.h"

namespace {

// Each test starts from a 1280x720 camera, because setupCamera sets shared state (the projection
// in GameState and cameraConstants) that the other tests here also read.
class FrustumTest : public ::testing::Test {
protected:
    void SetUp() override { setupCamera(1280, 720); }
    // Camera at the origin looking down -z.
    void lookDownNegativeZ() {
        // The arguments are the camera's back, up and right vectors, then the eye position, so a
        // back of +z makes the camera look down -z.
        updateFrustumPlanes(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 0));
    }
};

// glm indexes column first, so p[2][3] = -1 is the entry that copies -z into w. With near 0.1 and
// far 350, p[2][2] = -(350.1 / 349.9) and p[3][2] = -2 * 350 * 0.1 / 349.9.
TEST_F(FrustumTest, ProjectionIsTheSixtyDegreePerspectiveOfTheWindow) {
    const glm::mat4& p = GameState::getInstance().projection;
    const float t = std::tan(1.0471976f / 2.0f);
    EXPECT_NEAR(p[0][0], 1.0f / (t * (1280.0f / 720.0f)), 1e-6f);
    EXPECT_NEAR(p[1][1], 1.0f / t, 1e-6f);
    EXPECT_NEAR(p[1][1], 1.7320508f, 1e-6f);
    EXPECT_NEAR(p[2][2], -1.0005716f, 1e-6f);
    EXPECT_FLOAT_EQ(p[2][3], -1.0f);
    EXPECT_NEAR(p[3][2], -0.20005716f, 1e-7f);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            const bool used = (column == row && column < 3) || (column == 2 && row == 3) || (column == 3 && row == 2);
            if (!used) EXPECT_EQ(p[column][row], 0.0f) << "[" << column << "][" << row << "]";
        }
    }
}

// Each half size is tan(30 degrees) times the plane's distance, and widths are heights times the
// aspect.
TEST_F(FrustumTest, CameraConstantsFollowTheWindowAspect) {
    const CameraConstants& c = cameraConstants;
    const float t = std::tan(1.0471976f / 2.0f);
    EXPECT_FLOAT_EQ(c.cameraAspect, 1280.0f / 720.0f);
    EXPECT_FLOAT_EQ(c.nearHalfHeight, t * 0.1f);
    EXPECT_FLOAT_EQ(c.farHalfHeight, t * 350.0f);
    EXPECT_FLOAT_EQ(c.nearHalfWidth, c.nearHalfHeight * c.cameraAspect);
    EXPECT_FLOAT_EQ(c.farHalfWidth, c.farHalfHeight * c.cameraAspect);
}

// A plane holds a unit normal, a point on it and distance = dot(normal, point). A point is on the
// inside when dot(normal, p) - distance > 0.
TEST_F(FrustumTest, EveryPlaneNormalPointsIntoTheFrustum) {
    lookDownNegativeZ();
    const glm::vec3 inside(0.0f, 0.0f, -10.0f);
    const char* names[6] = {"top", "bottom", "left", "right", "near", "far"};
    for (int i = 0; i < 6; ++i) {
        const FrustumPlane& plane = frustumPlanes[i];
        EXPECT_NEAR(glm::length(plane.normal), 1.0f, 1e-5f) << names[i];
        EXPECT_NEAR(plane.distance, glm::dot(plane.normal, plane.point), 1e-5f) << names[i];
        EXPECT_GT(glm::dot(plane.normal, inside) - plane.distance, 0.0f) << names[i];
    }
    // The near plane faces forward along the view and the far plane faces back towards the eye.
    EXPECT_EQ(frustumPlanes[4].normal, glm::vec3(0, 0, -1));
    EXPECT_EQ(frustumPlanes[5].normal, glm::vec3(0, 0, 1));
}

struct SphereCase {
    const char* what;
    glm::vec3 center;
    float radius;
    bool visible;
};

// The left plane contains the eye and the direction (-w, 0, -1), w = tan(30 deg) * aspect:
// a point k units left of it along x lies k / sqrt(1 + w^2) outside.
const float kW = std::tan(1.0471976f / 2.0f) * (1280.0f / 720.0f);
const float kLeftEdgeAt10 = -10.0f * kW;
// With w about 1.026, a centre 0.5 left of the edge lies about 0.35 outside the plane, so the two
// left cases sit 0.05 either side of touching it.
const float kOutsideLeft = 0.5f / std::sqrt(1.0f + kW * kW);

// The near plane is at z = -0.1, so a centre at z = 0.3 is 0.4 behind it: a radius of 0.5 reaches
// it and a radius of 0.3 does not. The far cases work the same way, 0.2 beyond z = -350.
TEST_F(FrustumTest, SpheresAreCulledOnlyWhenWhollyOutsideOnePlane) {
    lookDownNegativeZ();
    const SphereCase cases[] = {
        {"straight ahead", {0, 0, -10}, 1.0f, true},
        {"behind the camera", {0, 0, 10}, 1.0f, false},
        {"behind, but its radius reaches the near plane", {0, 0, 0.3f}, 0.5f, true},
        {"behind, just short of the near plane", {0, 0, 0.3f}, 0.3f, false},
        {"left of the left plane by less than the radius", {kLeftEdgeAt10 - 0.5f, 0, -10}, kOutsideLeft + 0.05f, true},
        {"left of the left plane by more than the radius", {kLeftEdgeAt10 - 0.5f, 0, -10}, kOutsideLeft - 0.05f, false},
        {"above the top plane", {0, 100, -10}, 1.0f, false},
        {"beyond the far plane, radius reaching back", {0, 0, -350.2f}, 0.5f, true},
        {"beyond the far plane", {0, 0, -350.2f}, 0.1f, false},
        {"far away behind with the largest-float radius", {0, 0, 1e30f}, FLT_MAX, true},
        {"behind with the largest-float radius", {0, 0, 10}, FLT_MAX, true},
    };
    for (const SphereCase& c : cases) EXPECT_EQ(isInFrustum(c.center, c.radius), c.visible) << c.what;
}

// With the eye at (2, 0, 0), (-5, 0, 0) is behind the camera and (2, 0, -10) is straight off to
// its left.
TEST_F(FrustumTest, PlanesFollowTheCameraWhenItTurns) {
    // Looking along +x: back is -x, right is +z.
    updateFrustumPlanes(glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(2, 0, 0));
    EXPECT_TRUE(isInFrustum(glm::vec3(10, 0, 0), 0.5f));
    EXPECT_FALSE(isInFrustum(glm::vec3(-5, 0, 0), 0.5f));
    EXPECT_FALSE(isInFrustum(glm::vec3(2, 0, -10), 0.5f));
}

}  // namespace

// verticalFovFor keeps 60 degrees high for 16:9 and wider windows. Narrower windows get more
// height so the width stays 91.49 degrees: at 4:3, tan(v/2) = 1.0264 / 1.333 = 0.770, which gives
// v = 75.18 degrees.
TEST(WindowShape, NarrowerWindowsKeepTheWholeWidthAndWiderOnesShowMoreAtTheSides) {
    struct Shape {
        int width, height;
        float verticalDegrees;    // top to bottom
        float horizontalDegrees;  // side to side
    };
    // 16:9 is the picture the levels are made for: 60 degrees high, 91.5 wide.
    const Shape shapes[] = {
        {1280, 720, 60.0f, 91.49f},  {320, 180, 60.0f, 91.49f},
        {1280, 800, 65.36f, 91.49f},  // a handheld: a little more above and below
        {1024, 768, 75.18f, 91.49f},  // 4:3
        {2560, 1080, 60.0f, 107.69f},  // 21:9: more at the sides
    };
    for (const Shape& s : shapes) {
        setupCamera(s.width, s.height);
        const float aspect = static_cast<float>(s.width) / s.height;
        const float vertical = verticalFovFor(aspect);
        const float horizontal = 2.0f * std::atan(std::tan(vertical / 2.0f) * aspect);
        EXPECT_NEAR(glm::degrees(vertical), s.verticalDegrees, 0.05f) << s.width << "x" << s.height;
        EXPECT_NEAR(glm::degrees(horizontal), s.horizontalDegrees, 0.05f) << s.width << "x" << s.height;
        // the projection itself: x and y scaled by the same field, never stretched
        const glm::mat4& projection = GameState::getInstance().projection;
        // The ratio of y scale to x scale equals the aspect only when both come from the same
        // vertical field.
        EXPECT_NEAR(projection[1][1] / projection[0][0], aspect, 1e-4f) << s.width << "x" << s.height;
        EXPECT_NEAR(projection[1][1], 1.0f / std::tan(vertical / 2.0f), 1e-4f);
    }
    // Puts the shared camera state back to the size that the other tests expect.
    setupCamera(1280, 720);
}
