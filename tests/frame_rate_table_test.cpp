// The player's moves measured in small real Bullet worlds at the frame times
// players get, from 1/300 s (a fast PC) to 1/5 s (a software renderer at full
// size). Each row holds its measurement to a tolerance that does not depend on
// the frame rate beyond what one frame of input delay explains. Every case
// prints its figure ("frame-table" lines) so the table can be read off a run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "behaviours/UpdateModulePlane.h"
#include "behaviours/UpdateModulePlayerBall.h"
#include "behaviours/UpdateModulePlayerCamera.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "behaviours/UpdateModuleRotatingObject.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "core/Input.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"
#include "world/Transform.h"

using behaviourtest::BehaviourWorld;

namespace {

constexpr int kGrab = GLFW_MOUSE_BUTTON_RIGHT;
constexpr int kThrow = GLFW_MOUSE_BUTTON_LEFT;
// The capsule's centre above the floor it stands on.
constexpr float kRestHeight = 1.0f;
constexpr float kRestTolerance = 0.03f;
constexpr float kGravity = 9.81f;
constexpr float kBallRadius = 0.25f;

const float kFrameTimes[] = {1.0f / 300, 1.0f / 144, 1.0f / 60, 1.0f / 30, 1.0f / 15, 1.0f / 10, 1.0f / 5};

std::string frameName(const ::testing::TestParamInfo<float>& info) {
    return "Every" + std::to_string(static_cast<int>(std::lround(1.0f / info.param))) + "thSecond";
}

void report(const char* row, float frame, float value) {
    std::printf("frame-table | %-28s | 1/%-3ld s | %.4f\n", row, std::lround(1.0f / frame), value);
}

class AtFrameTime : public BehaviourWorld, public ::testing::WithParamInterface<float> {
protected:
    float frame() const { return GetParam(); }
    int framesIn(float seconds) const { return static_cast<int>(seconds / frame() + 0.5f); }

    void standOnAFloor(const glm::vec3& spawn = glm::vec3(0, 1.2f, 0)) {
        buildRig(spawn);
        addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(200, 1, 200));
    }
    // Starts the level and lets the player come to rest; the player takes input from the
    // fifth frame on, a whole second at 5 fps.
    void settle() {
        startLevel();
        run(std::max(1.0f, 10 * frame()), frame());
    }

    // Grabs the ball and lets it reach the hand.
    void takeTheBall() {
        press(kGrab);
        run(0.3f, frame());
        ASSERT_TRUE(rig.ballModule->held);
    }

    glm::vec3 ballVelocity() const {
        const btVector3 v = rig.ball->rigidBody->getLinearVelocity();
        return glm::vec3(v.x(), v.y(), v.z());
    }

    // Where a thrown ball first meets the floor (top at y = 0): the last airborne
    // frame's position and velocity carried on along the parabola, so the figure
    // does not depend on where a frame happens to end.
    glm::vec3 throwAndFindTheLanding() {
        press(kThrow);
        glm::vec3 lastPosition = ballPosition(), lastVelocity(0.0f);
        for (int i = 0; i < framesIn(3.0f); ++i) {
            step(frame());
            const glm::vec3 p = ballPosition(), v = ballVelocity();
            const bool airborne = p.y > kBallRadius + 0.02f && !(lastVelocity.y < 0.0f && v.y >= lastVelocity.y + 0.5f);
            if (!airborne) break;
            lastPosition = p;
            lastVelocity = v;
        }
        const float height = lastPosition.y - kBallRadius;
        const float t = (lastVelocity.y + std::sqrt(lastVelocity.y * lastVelocity.y + 2.0f * kGravity * height)) / kGravity;
        return lastPosition + lastVelocity * t + glm::vec3(0, -0.5f * kGravity * t * t, 0);
    }
};

}  // namespace

// A full jump (Space held): the rise is the controller's jump height, 3 units, the
// time in the air about 1.2 s, and the player lands back at rest height.
TEST_P(AtFrameTime, AFullJumpRisesThreeUnitsAndLandsWhereItStarted) {
    standOnAFloor();
    settle();
    const float rest = playerPosition().y;
    ASSERT_NEAR(rest, kRestHeight, kRestTolerance);

    hold(GLFW_KEY_SPACE);
    float highest = rest, lowest = rest;
    int airborne = 0;
    bool left = false, landed = false;
    for (int i = 0; i < framesIn(3.0f); ++i) {
        step(frame());
        const float y = playerPosition().y;
        highest = std::max(highest, y);
        if (y > rest + 0.05f) left = true;
        if (left && !landed) {
            ++airborne;
            if (y < rest + 0.05f && rig.controller->velocity.y <= 0.0f) landed = true;
        }
        if (landed) lowest = std::min(lowest, y);
    }
    letGo(GLFW_KEY_SPACE);
    const float rise = highest - rest;
    const float airTime = airborne * frame();
    report("jump apex (units)", frame(), rise);
    report("jump air time (s)", frame(), airTime);
    report("landing height (units)", frame(), playerPosition().y);
    // Gravity acts in 1/60 s steps or finer: within 4 % of the 3 units at every rate.
    EXPECT_NEAR(rise, 3.0f, 0.12f);
    // Counted in whole frames: one frame either way besides 4 %.
    EXPECT_NEAR(airTime, 1.22f, 0.05f + frame());
    EXPECT_TRUE(landed);
    EXPECT_GT(lowest, rest - kRestTolerance) << "sank into the floor";
    EXPECT_NEAR(playerPosition().y, rest, kRestTolerance);
}

TEST_P(AtFrameTime, WalkingCoversFiveUnitsPerSecond) {
    standOnAFloor();
    settle();
    const glm::vec3 start = playerPosition();
    hold(GLFW_KEY_W);
    const int frames = framesIn(2.0f);
    run(frames * frame(), frame());
    letGo(GLFW_KEY_W);
    const float perSecond = glm::distance(playerPosition(), start) / (frames * frame());
    report("walk (units/s)", frame(), perSecond);
    EXPECT_NEAR(perSecond, 5.0f, 0.05f);  // 1 %
    EXPECT_NEAR(playerPosition().y, start.y, kRestTolerance);
}

// The carried ball's gap to the hand while the player walks and turns.
TEST_P(AtFrameTime, TheCarriedBallStaysInTheHandWhileWalkingAndTurning) {
    standOnAFloor();
    settle();
    takeTheBall();
    hold(GLFW_KEY_W);
    float worst = 0.0f;
    for (int i = 0; i < framesIn(2.0f); ++i) {
        moveCursor(Input::getInstance().cursorX + 60.0 * frame(), 0);
        step(frame());
        worst = std::max(worst, glm::distance(ballPosition(), rig.ballModule->handPosition()));
    }
    letGo(GLFW_KEY_W);
    report("ball gap to hand (units)", frame(), worst);
    EXPECT_TRUE(rig.ballModule->held);
    // The ball follows with a lag of 1/35 s, or of one frame where frames are longer,
    // behind a hand that moves 5 units/s (and a little for the turn).
    EXPECT_LT(worst, 5.0f * std::max(frame(), 1.0f / 35) + 0.1f);
}

// A level throw from the hand lands where the parabola from the hand says.
TEST_P(AtFrameTime, AThrowLandsWhereTheParabolaSays) {
    standOnAFloor();
    settle();
    takeTheBall();
    const glm::vec3 hand = ballPosition();
    const glm::vec3 front = rig.camera->front;
    const float height = hand.y - kBallRadius;
    const float expected = 14.0f * std::sqrt(2.0f * height / kGravity);
    const glm::vec3 landing = throwAndFindTheLanding();
    const float range = glm::length(glm::vec2(landing.x - hand.x, landing.z - hand.z));
    report("throw range (units)", frame(), range);
    EXPECT_NEAR(front.y, 0.0f, 1e-3f);
    EXPECT_NEAR(range, expected, 0.03f * expected);
}

TEST_P(AtFrameTime, TheTeleportPutsThePlayerOnTheBall) {
    standOnAFloor();
    settle();
    takeTheBall();
    press(kThrow);
    run(3.0f, frame());  // rolls out and comes to rest
    const glm::vec3 ball = ballPosition();
    press(kThrow);
    step(frame());
    const float offBy = glm::length(glm::vec2(playerPosition().x - ball.x, playerPosition().z - ball.z));
    report("teleport off the ball (units)", frame(), offBy);
    EXPECT_LT(offBy, 1e-3f);
    run(1.0f, frame());
    EXPECT_NEAR(playerPosition().y, kRestHeight, kRestTolerance) << "stands on the floor the ball lay on";
}

// A disc spinning at 60 degrees per second carries a player standing 2 units off its centre.
TEST_P(AtFrameTime, ASpinningDiscCarriesThePlayerRoundWithIt) {
    buildRig(glm::vec3(2.0f, 2.2f, 0.0f));
    addBox("floor", glm::vec3(0, -10.5f, 0), glm::vec3(200, 1, 200));
    auto* spin = new UpdateModuleRotatingObject(60.0f, 0.0f, glm::vec3(0, 1, 0));
    addBox("disc", glm::vec3(0, 0.5f, 0), glm::vec3(6, 1, 6), 0.0f, spin);
    startLevel();
    run(0.5f, 1.0f / 60);  // stands on the disc
    const float startAngle = std::atan2(-playerPosition().z, playerPosition().x);
    const float startElapsed = spin->elapsed;
    const int frames = framesIn(1.5f);
    run(frames * frame(), frame());
    const float turned = (spin->elapsed - startElapsed) * 60.0f;
    float carried = (std::atan2(-playerPosition().z, playerPosition().x) - startAngle) * 57.29578f;
    if (carried < 0.0f) carried += 360.0f;
    const float offCentre = glm::length(glm::vec2(playerPosition().x, playerPosition().z));
    report("disc: carried vs turned (deg)", frame(), carried - turned);
    EXPECT_NEAR(carried, turned, 2.0f);
    EXPECT_NEAR(offCentre, 2.0f, 0.05f);
    EXPECT_NEAR(playerPosition().y, 1.0f + kRestHeight, kRestTolerance);
}

// Space in mid-air places the platform 1.1 under the capsule's centre; the player stands on it.
TEST_P(AtFrameTime, ThePlatformIsPlacedUnderTheFeetAndHoldsThePlayer) {
    standOnAFloor();
    settle();
    press(GLFW_KEY_SPACE);
    run(0.4f, frame());  // rising, well above the floor
    const float placedAt = playerPosition().y;
    press(GLFW_KEY_SPACE);
    step(frame());
    const float planeTop = rig.plane->rigidBody->getWorldTransform().getOrigin().y() + 0.1f;
    run(1.0f, frame());
    report("standing above platform (units)", frame(), playerPosition().y - planeTop);
    EXPECT_NEAR(planeTop, placedAt - 1.0f, 1e-3f);
    EXPECT_NEAR(playerPosition().y - planeTop, kRestHeight, kRestTolerance);
}

TEST_P(AtFrameTime, TheThrownBallHitsTheGoal) {
    standOnAFloor();
    auto* goal = new UpdateModuleTessarite();
    addBox("goal", glm::vec3(0, 1.0f, -6.0f), glm::vec3(2, 2, 1), 0.0f, goal);
    settle();
    takeTheBall();
    press(kThrow);
    float farthest = 0.0f;
    int frames = 0;
    for (; frames < framesIn(2.0f) && !goal->reached; ++frames) {
        step(frame());
        farthest = std::min(farthest, ballPosition().z);
    }
    report("goal reached after (s)", frame(), frames * frame());
    EXPECT_TRUE(goal->reached);
    EXPECT_GT(farthest, -6.5f) << "the ball went through the goal";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, AtFrameTime, ::testing::ValuesIn(kFrameTimes), frameName);
