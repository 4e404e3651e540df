// Poses: how createGameObject composes rotations and how Transform converts
// between the glm matrix and Bullet's transform.
#include <cfloat>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "world_helpers.h"

namespace {

using worldtest::RecordingModule;

constexpr float kHalfPi = glm::half_pi<float>();

// The point is taken with w = 1, so the matrix's translation applies as well as its rotation.
glm::vec3 toWorld(const GameObject& o, glm::vec3 modelPoint) {
    return glm::vec3(o.transform->modelMatrix * glm::vec4(modelPoint, 1.0f));
}

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Scale (2, 3, 4) differs per axis so tests can tell scale from pose; with no shape the object
// gets no rigid body, as the test further down checks.
GameObject* makeBare(glm::vec3 position, glm::vec3 rotation, UpdateModule* module = nullptr) {
    return createGameObject("pose", position, rotation.x, rotation.y, rotation.z, glm::vec3(2.0f, 3.0f, 4.0f),
                            nullptr, module, nullptr, 5.0f, 3, 7);
}

// A quarter turn about +Y sends model x to -z: (1, 0, 0) becomes (0, 0, -1), plus the position (1,
// 2, 3) gives (1, 2, 2).
TEST(WorldPose, QuarterTurnAboutYMovesModelXOntoMinusZ) {
    GameObject* o = makeBare({1, 2, 3}, {0, kHalfPi, 0});
    expectNear(toWorld(*o, {1, 0, 0}), {1, 2, 2});
    expectNear(o->transform->position(), {1, 2, 3});
}

TEST(WorldPose, ZTurnIsAppliedToThePointBeforeTheXTurn) {
    GameObject* o = makeBare({0, 0, 0}, {kHalfPi, 0, kHalfPi});
    // Z first: x -> y, then X: y -> z. The other order would leave the point on y.
    expectNear(toWorld(*o, {1, 0, 0}), {0, 0, 1});
}

// The matrix equals glm::rotate by exactly 1 radian, so angles are not converted, and the scale
// (2, 3, 4) stays only in the scale field.
TEST(WorldPose, AnglesAreRadiansAndScaleStaysOutOfThePose) {
    GameObject* o = makeBare({0, 0, 0}, {0, 0, 1.0f});
    const glm::mat4 expected = glm::rotate(glm::mat4(1.0f), 1.0f, glm::vec3(0, 0, 1));
    EXPECT_EQ(o->transform->modelMatrix, expected);
    EXPECT_EQ(o->transform->scale, glm::vec3(2.0f, 3.0f, 4.0f));
}

TEST(WorldPose, ObjectWithoutShapeHasNoBodyButItsModuleKnowsItsOwner) {
    RecordingModule module;
    GameObject* o = makeBare({0, 0, 0}, {0, 0, 0}, &module);
    EXPECT_EQ(o->name, "pose");
    EXPECT_EQ(o->rigidBody, nullptr);
    EXPECT_EQ(o->model, nullptr);
    EXPECT_EQ(o->module, &module);
    EXPECT_EQ(module.owner, o);
}

// The bound radius starts at the largest float, checked both by macro and by its literal, so a new
// transform never falls outside any culling distance.
TEST(WorldPose, NewTransformIsNeverCulled) {
    Transform t;
    EXPECT_EQ(t.boundRadius, FLT_MAX);
    EXPECT_EQ(t.boundRadius, 3.4028235e38f);
    EXPECT_EQ(t.modelMatrix, glm::mat4(1.0f));
    EXPECT_EQ(t.scale, glm::vec3(1.0f));
}

// glm indexes column first, so m[c][r] is row r, column c; Bullet's basis rows are vectors with a
// fourth slot that must stay zero.
TEST(WorldPose, BulletBasisRowsAreTheMatrixRows) {
    GameObject* o = makeBare({4, 5, 6}, {0.3f, -1.1f, 2.0f});
    const glm::mat4& m = o->transform->modelMatrix;
    btTransform bt;
    o->transform->getWorldTransform(bt);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(bt.getBasis()[r][c], m[c][r]) << "row " << r << " column " << c;
        EXPECT_EQ(bt.getBasis()[r][3], 0.0f);
    }
    EXPECT_EQ(bt.getOrigin(), btVector3(4, 5, 6));
}

// The pose passes to Bullet and back with exact equality, not a tolerance.
TEST(WorldPose, WorldTransformRoundTripsARotatedPoseExactly) {
    GameObject* o = makeBare({-7.5f, 0.25f, 13}, {0.7f, 2.9f, -0.4f});
    btTransform bt;
    o->transform->getWorldTransform(bt);

    Transform copy;
    copy.scale = glm::vec3(9.0f);
    copy.boundRadius = 2.0f;
    copy.setWorldTransform(bt);
    EXPECT_EQ(copy.modelMatrix, o->transform->modelMatrix);
    // Only the pose is written.
    EXPECT_EQ(copy.scale, glm::vec3(9.0f));
    EXPECT_EQ(copy.boundRadius, 2.0f);
    // setWorldTransform writes only modelMatrix, so scaledModelMatrix stays identity until
    // updateScaledModelMatrix is called.
    EXPECT_EQ(copy.scaledModelMatrix, glm::mat4(1.0f));
}

// (1, 0, 0) scaled by 2 on x gives (2, 0, 0), the quarter turn about Y gives (0, 0, -2), and the
// position (1, 0, 0) moves it to (1, 0, -2).
TEST(WorldPose, ScaledMatrixScalesTheModelAxesBeforeThePose) {
    GameObject* o = makeBare({1, 0, 0}, {0, kHalfPi, 0});
    o->transform->updateScaledModelMatrix();
    const glm::vec3 p = glm::vec3(o->transform->scaledModelMatrix * glm::vec4(1, 0, 0, 1));
    expectNear(p, {1, 0, -2});  // scale x 2, then turned onto -z, then moved
}

}  // namespace
