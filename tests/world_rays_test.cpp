// Debug rays of the cameras: which object is named, and what the log says.
#include <gtest/gtest.h>

#include "world/DebugRay.h"
#include "world/ExcludingClosestRayResultCallback.h"
#include "world_helpers.h"

namespace {

using worldtest::LogCapture;
using worldtest::PhysicsWorldTest;

// The player stands on a floor: capsule "player" around y = 1, its ground
// sensor "playergroundcheck" at its feet, the floor's top at y = 0.
class WorldRays : public PhysicsWorldTest {
protected:
    // Floor top at y = 0; the player capsule at y = 1 spans y 0.1 to 1.9; the ground sensor
    // cylinder at y = 0.1 spans y 0 to 0.2, so a downward ray meets the player first, then the
    // sensor, then the floor.
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        floor = makeBox("floor", {0, -0.5f, 0}, {40, 1, 40}, 0.0f);
        player = createGameObject("player", {0, 1, 0}, 0, 0, 0, glm::vec3(1.0f), nullptr, nullptr,
                                  new btCapsuleShape(0.4f, 1.0f), 0.0f, -1, -1);
        groundCheck = createGameObject("playergroundcheck", {0, 0.1f, 0}, 0, 0, 0, glm::vec3(1.0f), nullptr,
                                       nullptr, new btCylinderShape(btVector3(0.3f, 0.1f, 0.3f)), 0.0f, -1, -1);
    }

    // A ray straight down onto the player's head, as the player camera sees its own feet.
    const GameObject* castDown(btCollisionWorld::ClosestRayResultCallback& callback) {
        // The endpoints are read back from the callback itself, so each test sets direction and
        // filtering in one place.
        world().rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
        if (!callback.hasHit()) return nullptr;
        // Objects made by createGameObject carry their GameObject as user pointer; an object
        // without one would turn into a null result here, which is why the stranger test reads
        // m_collisionObject directly.
        return static_cast<const GameObject*>(callback.m_collisionObject->getUserPointer());
    }

    // The ray is 10 long and the floor's top is 5 below its start, so a floor hit lands at
    // fraction 0.5.
    const btVector3 from{0, 5, 0};
    const btVector3 to{0, -5, 0};
    GameObject* floor = nullptr;
    GameObject* player = nullptr;
    GameObject* groundCheck = nullptr;
};

// With "player" and "playergroundcheck" skipped, the first surface is the floor's top: point y =
// 0, normal straight up, fraction (5 - 0) / 10 = 0.5.
TEST_F(WorldRays, ExcludingCallbackLooksThroughThePlayerAndReportsTheFloor) {
    ExcludingClosestRayResultCallback callback(from, to);
    const GameObject* hit = castDown(callback);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "floor");
    EXPECT_NEAR(callback.m_hitPointWorld.y(), 0.0f, 1e-4f);
    EXPECT_NEAR(callback.m_hitNormalWorld.y(), 1.0f, 1e-4f);
    EXPECT_NEAR(callback.m_closestHitFraction, 0.5f, 1e-4f);
}

// Without exclusion the first surface along the ray is the player's head at y = 1.9.
TEST_F(WorldRays, PlainCallbackReportsThePlayer) {
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    const GameObject* hit = castDown(callback);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "player");
}

// The stranger's top at y = 3.1 lies above the player, so it is the closest hit; an object with no
// GameObject behind it is not excluded.
TEST_F(WorldRays, ExcludingCallbackHitsObjectsThatCarryNoGameObjectLikeAnyOther) {
    btBoxShape shape(btVector3(1, 0.1f, 1));
    btCollisionObject stranger;
    stranger.setCollisionShape(&shape);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(btVector3(0, 3, 0));
    stranger.setWorldTransform(pose);
    world().addCollisionObject(&stranger);

    ExcludingClosestRayResultCallback callback(from, to);
    world().rayTest(from, to, callback);
    EXPECT_EQ(callback.m_collisionObject, &stranger);
    world().removeCollisionObject(&stranger);
}

// After renaming, the player is no longer skipped, so the comparison of names is exact and
// case-sensitive.
TEST_F(WorldRays, ExcludedNamesMustMatchExactly) {
    player->name = "Player";
    ExcludingClosestRayResultCallback callback(from, to);
    const GameObject* hit = castDown(callback);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "Player");
}

// A fresh LogCapture per case keeps each cast's lines apart; every cast logs a header of "RayTest"
// plus 68 '+', a "closest:" line only on a hit, then 75 '-'.
TEST_F(WorldRays, DebugRayLogsTheClosestNameBetweenTheSeparators) {
    struct Case {
        const char* what;
        glm::vec3 eye, front;
        float length;
        bool excludePlayer;
        const char* expectedName;  // nullptr: nothing hit
    };
    const Case cases[] = {
        {"free camera looks at the player", {0, 1, -10}, {0, 0, 1}, kFreeCameraRayLength, false, "player"},
        {"player camera looks down at its feet", {0, 5, 0}, {0, -1, 0}, kPlayerCameraRayLength, true, "floor"},
        {"free camera too short to reach", {0, 1, -200}, {0, 0, 1}, kFreeCameraRayLength, false, nullptr},
        {"player camera looks at the sky", {0, 5, 0}, {0, 1, 0}, kPlayerCameraRayLength, true, nullptr},
    };
    // The third case expects no hit, so kFreeCameraRayLength must be shorter than the 199.6 from
    // that eye to the capsule's front at z = -0.4.
    for (const Case& c : cases) {
        LogCapture log;
        const GameObject* hit = castDebugRay(c.eye, c.front, c.length, c.excludePlayer);
        std::vector<std::string> expected = {std::string("info|RayTest") + std::string(68, '+')};
        if (c.expectedName) expected.push_back(std::string("info|closest: ") + c.expectedName);
        expected.push_back("info|" + std::string(75, '-'));
        EXPECT_EQ(log.lines(), expected) << c.what;
        // A miss and a hit are both turned into strings, so a failure prints readable names on
        // either side.
        EXPECT_EQ(hit ? hit->name : "<nothing>", c.expectedName ? c.expectedName : "<nothing>") << c.what;
    }
}

}  // namespace
