// Grab, throw and teleport with the ball, and what stops a grab.
#include <algorithm>

#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "behaviours/Sound.h"
#include "core/Input.h"
#include "behaviours/UpdateModulePlayerBall.h"
#include "behaviours/UpdateModulePlayerCamera.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"

using behaviourtest::BehaviourWorld;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kGrab = GLFW_MOUSE_BUTTON_RIGHT;
constexpr int kThrow = GLFW_MOUSE_BUTTON_LEFT;

class BallInPlay : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        buildRig(glm::vec3(0, 1.5f, 0));
        addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(80, 1, 80));
        startLevel();
        run(0.5f, kFrame);
    }
    void click(int button) {
        press(button);
        step(kFrame);
    }
};

}  // namespace

TEST_F(BallInPlay, AGrabbedBallIsHeldInFrontOfTheCamera) {
    click(kGrab);
    run(0.3f, kFrame);
    EXPECT_TRUE(rig.ballModule->held);
    const glm::vec3 hand = rig.ballModule->handPosition();
    EXPECT_LT(glm::distance(ballPosition(), hand), 0.01f);
    // In front of the eye along the view, below and to the right.
    const glm::vec3 eye = rig.camera->eye();
    EXPECT_NEAR(glm::dot(hand - eye, rig.camera->front), 0.5f, 1e-4f);
}

TEST_F(BallInPlay, AThrownBallFliesAlongTheViewAtFourteenUnitsPerSecond) {
    click(kGrab);
    run(0.3f, kFrame);
    click(kThrow);
    EXPECT_TRUE(rig.ballModule->thrown);
    EXPECT_FALSE(rig.ballModule->held);
    const btVector3 v = rig.ball->rigidBody->getLinearVelocity();
    const glm::vec3 front = rig.camera->front;
    // One step of gravity has acted on it already.
    EXPECT_NEAR(v.x(), front.x * 14.0f, 1e-3f);
    EXPECT_NEAR(v.z(), front.z * 14.0f, 1e-3f);
    EXPECT_NEAR(v.y(), front.y * 14.0f - 9.81f * kFrame, 1e-3f);
    ASSERT_FALSE(cues.empty());
    EXPECT_EQ(cues.back(), kCueThrow);
}

TEST_F(BallInPlay, TeleportPutsThePlayerOnTheBallWithoutVerticalSpeed) {
    click(kGrab);
    run(0.3f, kFrame);
    click(kThrow);
    run(3.0f, kFrame);  // rolls out and comes to rest
    const glm::vec3 ball = ballPosition();
    rig.controller->velocity.y = -3.0f;
    press(kThrow);
    step(kFrame);
    // The teleport happens in the ball's update; the walk step of the same frame may settle the capsule.
    EXPECT_NEAR(playerPosition().x, ball.x, 1e-3f);
    EXPECT_NEAR(playerPosition().z, ball.z, 1e-3f);
    EXPECT_NEAR(playerPosition().y, ball.y + kTeleportLift, 0.05f);
    EXPECT_FALSE(rig.ballModule->thrown);
    EXPECT_EQ(cues.back(), kCueTeleport);
    EXPECT_GT(ballPosition().x, 1000.0f) << "parked";
    run(1.0f, kFrame);
    EXPECT_NEAR(playerPosition().y, 1.0f, 0.03f) << "stands on the floor the ball lay on";
}

TEST_F(BallInPlay, ARightClickWhileThrownBringsTheBallBack) {
    click(kGrab);
    run(0.3f, kFrame);
    click(kThrow);
    run(0.5f, kFrame);
    ASSERT_GT(glm::distance(ballPosition(), rig.ballModule->handPosition()), 3.0f);
    click(kGrab);
    EXPECT_TRUE(rig.ballModule->held);
    EXPECT_FALSE(rig.ballModule->thrown);
    run(0.2f, kFrame);
    EXPECT_LT(glm::distance(ballPosition(), rig.ballModule->handPosition()), 0.01f);
}

TEST_F(BallInPlay, AGrabIsRefusedAfterATeleportInTheAirUntilThePlayerLands) {
    // Look up and throw high, then teleport while the ball is still in the air.
    moveCursor(2, 2);
    step(kFrame);
    moveCursor(2, -2000);
    step(kFrame);
    ASSERT_GT(rig.camera->pitch, 80.0f);
    click(kGrab);
    run(0.3f, kFrame);
    click(kThrow);
    run(0.4f, kFrame);
    click(kThrow);  // teleport, up in the air
    ASSERT_EQ(rig.ballModule->teleportCooldown, 2);
    run(3 * kFrame, kFrame);
    EXPECT_TRUE(rig.ballModule->grabBlocked);

    click(kGrab);
    EXPECT_FALSE(rig.ballModule->held) << "refused in the air";
    run(3.0f, kFrame);
    ASSERT_GT(rig.groundCheck->groundContacts, 0);
    EXPECT_FALSE(rig.ballModule->grabBlocked);
    click(kGrab);
    EXPECT_TRUE(rig.ballModule->held);
}

TEST_F(BallInPlay, AThrownBallDoesNotPassAHalfUnitWallAtFifteenFramesPerSecond) {
    addBox("wall", glm::vec3(0, 2, -6), glm::vec3(10, 4, 0.5f));
    click(kGrab);
    run(0.3f, kFrame);
    press(kThrow);
    for (int i = 0; i < 30; ++i) {
        step(1.0f / 15);
        ASSERT_GT(ballPosition().z, -6.25f + 0.2f) << "frame " << i;
    }
    // It bounced off and lies in front of the wall (front face at z = -5.75).
    EXPECT_GT(ballPosition().z, -5.75f);
}

namespace {

// Grab, then walk forward for three seconds turning the view: the hand moves every
// frame, the ball must stay with it whatever the frame time.
class CarriedBallAtFrameTime : public BehaviourWorld, public ::testing::WithParamInterface<float> {};

}  // namespace

TEST_P(CarriedBallAtFrameTime, StaysInTheHandWhileThePlayerWalksAndTurns) {
    const float frame = GetParam();
    buildRig(glm::vec3(0, 1.5f, 0));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(200, 1, 200));
    startLevel();
    run(0.5f, kFrame);
    press(kGrab);
    step(frame);
    hold(GLFW_KEY_W);
    float worst = 0.0f;
    const int frames = static_cast<int>(3.0f / frame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        moveCursor(Input::getInstance().cursorX + 40.0 * frame, 0);  // a slow turn, 40 pixels per second
        step(frame);
        worst = std::max(worst, glm::distance(ballPosition(), rig.ballModule->handPosition()));
    }
    letGo(GLFW_KEY_W);
    EXPECT_TRUE(rig.ballModule->held);
    // A lag of 1/35 s, or of one frame where frames are longer, behind a hand that
    // walks 5 units/s and turns.
    EXPECT_LT(worst, 5.0f * std::max(frame, 1.0f / 35) + 0.1f) << "frame time " << frame;
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CarriedBallAtFrameTime,
                         ::testing::Values(1.0f / 300, 1.0f / 144, 1.0f / 60, 1.0f / 30, 1.0f / 15, 1.0f / 10,
                                           1.0f / 5));
