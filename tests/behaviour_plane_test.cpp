// The platform placed under the player in mid-air, once per touch of real ground.
#include <algorithm>
#include <string>

#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModulePlane.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "core/GameState.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"

using behaviourtest::BehaviourWorld;

namespace {

constexpr float kFrame = 1.0f / 60;

class PlaneInPlay : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        buildRig(glm::vec3(0, 1.5f, 0));
        // A high floor with a deep pit next to it, along -z.
        addBox("ledge", glm::vec3(0, -0.5f, 0), glm::vec3(4, 1, 4));
        addBox("pitfloor", glm::vec3(0, -30.5f, 0), glm::vec3(80, 1, 80));
        startLevel();
        run(0.5f, kFrame);
    }
    glm::vec3 planePosition() const {
        const btVector3& o = rig.plane->rigidBody->getWorldTransform().getOrigin();
        return glm::vec3(o.x(), o.y(), o.z());
    }
    int platformCues() const {
        int n = 0;
        for (const auto& cue : cues) n += (cue == kCuePlatform);
        return n;
    }
    void jumpOffTheLedge() {
        hold(GLFW_KEY_W);
        run(0.6f, kFrame);
        letGo(GLFW_KEY_W);
        run(0.2f, kFrame);
        ASSERT_LE(rig.groundCheck->groundContacts, 0);
    }
};

}  // namespace

TEST_F(PlaneInPlay, SpaceInMidAirPutsThePlaneUnderThePlayerOncePerTouchOfGround) {
    jumpOffTheLedge();
    const glm::vec3 player = playerPosition();
    press(GLFW_KEY_SPACE);
    step(kFrame);
    EXPECT_FALSE(rig.planeModule->parked);
    EXPECT_NEAR(planePosition().x, player.x, 0.01f);
    EXPECT_NEAR(planePosition().z, player.z, 0.01f);
    EXPECT_NEAR(planePosition().y, player.y - 1.1f, 0.05f);
    EXPECT_EQ(platformCues(), 1);

    // The player stands on it.
    run(1.0f, kFrame);
    EXPECT_NEAR(playerPosition().y, planePosition().y + 0.1f + 1.0f, 0.03f);
    EXPECT_GT(rig.groundCheck->groundContacts, 0);

    // Jump from it: Space in the air does not give a second plane.
    const glm::vec3 placedAt = planePosition();
    press(GLFW_KEY_SPACE);
    step(kFrame);
    run(0.4f, kFrame);
    ASSERT_LE(rig.groundCheck->groundContacts, 0);
    press(GLFW_KEY_SPACE);
    step(kFrame);
    EXPECT_EQ(planePosition(), placedAt);
    EXPECT_EQ(platformCues(), 1);
}

TEST_F(PlaneInPlay, LandingOnRealGroundParksThePlane) {
    jumpOffTheLedge();
    press(GLFW_KEY_SPACE);
    step(kFrame);
    ASSERT_FALSE(rig.planeModule->parked);
    run(0.5f, kFrame);
    // Walk off the plane and fall to the pit floor.
    hold(GLFW_KEY_W);
    run(1.0f, kFrame);
    letGo(GLFW_KEY_W);
    run(3.0f, kFrame);
    ASSERT_GT(rig.groundCheck->groundContacts, 0);
    EXPECT_TRUE(rig.planeModule->parked);
    EXPECT_GT(planePosition().x, 1000.0f);
    EXPECT_EQ(platformCues(), 2);
}

// Space in the first frames of a level, while the player waits out the start-up: the
// ground check has reported nothing yet, so the press must not count as mid-air. It is
// the player's jump (kept for the first active frame), not a plane, and the first real
// mid-air Space afterwards places the plane.
namespace {

constexpr float kRestHeight = 1.0f;  // capsule centre above the floor

struct StartUpWorld : BehaviourWorld {
    void TestBody() override {}
    int platformCues() const { return static_cast<int>(std::count(cues.begin(), cues.end(), kCuePlatform)); }
    void pressSpaceWhileThePlayerWaits(float frameTime, uint32_t pressFrame) {
        SetUp();
        buildRig(glm::vec3(0, kRestHeight, 0));
        addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
        startLevel();
        while (GameState::getInstance().frameCount + 1 < pressFrame) step(frameTime);
        press(GLFW_KEY_SPACE);
        float highest = 0.0f;
        for (float t = 0.0f; t < 2.5f; t += frameTime) {
            step(frameTime);
            highest = std::max(highest, playerPosition().y);
        }
        EXPECT_TRUE(rig.planeModule->parked);
        EXPECT_EQ(platformCues(), 0);
        EXPECT_GT(highest, kRestHeight + 0.3f) << "the press is the player's jump";

        // A jump, and Space on the way up: the plane comes.
        hold(GLFW_KEY_SPACE);
        step(frameTime);
        letGo(GLFW_KEY_SPACE);
        run(0.3f, frameTime);
        ASSERT_LE(rig.groundCheck->groundContacts, 0);
        press(GLFW_KEY_SPACE);
        step(frameTime);
        EXPECT_FALSE(rig.planeModule->parked) << "the first mid-air Space was refused";
        EXPECT_EQ(platformCues(), 1);
        TearDown();
    }
};

}  // namespace

TEST(PlaneStartUp, SpaceWhileThePlayerWaitsIsAJumpAndNoPlane) {
    for (const float frameTime : {0.1f, 1.0f / 60, 1.0f / 144}) {
        for (const uint32_t pressFrame : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE("frame time " + std::to_string(frameTime) + ", Space in frame " + std::to_string(pressFrame));
            StartUpWorld world;
            world.pressSpaceWhileThePlayerWaits(frameTime, pressFrame);
        }
    }
}
