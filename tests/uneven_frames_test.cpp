// Uneven frames: a game that alternates between 1/60 s and 1/10 s, and single
// hitches of 0.5 s and 2 s (a window drag, a disk stall) at the worst moment of
// walking, falling, carrying and throwing. The player never passes a wall or a
// platform or a death zone, the ball never passes a wall or the goal, and nothing is lost.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModuleDeathZone.h"
#include "behaviours/UpdateModulePlayerBall.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"

using behaviourtest::BehaviourWorld;

namespace {

constexpr int kGrab = GLFW_MOUSE_BUTTON_RIGHT;
constexpr int kThrow = GLFW_MOUSE_BUTTON_LEFT;
constexpr float kSixtieth = 1.0f / 60;
// Frames of 1/60 s before a hitch: the action is under way when it comes.
constexpr int kHitchAfter = 8;

struct Schedule {
    const char* name;
    float hitch;        // one frame this long after kHitchAfter frames; 0: none
    bool alternating;   // 1/60 s and 1/10 s in turn
    float frameTime(int i) const {
        if (alternating) return i % 2 ? 0.1f : kSixtieth;
        return hitch > 0.0f && i == kHitchAfter ? hitch : kSixtieth;
    }
};

const Schedule kSchedules[] = {
    {"Alternating60And10", 0.0f, true},
    {"HalfSecondHitch", 0.5f, false},
    {"TwoSecondHitch", 2.0f, false},
};

void PrintTo(const Schedule& schedule, std::ostream* out) { *out << schedule.name; }

class UnevenFrames : public BehaviourWorld, public ::testing::WithParamInterface<Schedule> {
protected:
    // Runs frames by the schedule for about `seconds` of game time, checking after each.
    template <typename Check>
    void play(float seconds, Check check) {
        float time = 0.0f;
        for (int i = 0; time < seconds; ++i) {
            const float dt = GetParam().frameTime(i);
            step(dt);
            time += dt;
            check(i, dt);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    bool ballIsFinite() const {
        const glm::vec3 p = ballPosition();
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    }
};

std::string scheduleName(const ::testing::TestParamInfo<Schedule>& info) {
    return info.param.name;
}

}  // namespace

TEST_P(UnevenFrames, WalkingIntoAWallNeverPassesIt) {
    buildRig(glm::vec3(0, 1.2f, 0));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
    addBox("wall", glm::vec3(0, 2, -3), glm::vec3(10, 4, 0.5f));  // front face z = -2.75
    startLevel();
    run(1.0f, kSixtieth);
    hold(GLFW_KEY_W);
    play(4.0f, [&](int i, float) {
        ASSERT_GT(playerPosition().z, -2.75f + 0.5f - 0.02f) << "frame " << i;
    });
    letGo(GLFW_KEY_W);
    EXPECT_NEAR(playerPosition().y, 1.0f, 0.03f);
}

TEST_P(UnevenFrames, FallingOntoAThinPlatformNeverPassesIt) {
    // No floor below: missing the platform would be a fall for good.
    buildRig(glm::vec3(0, 12.0f, 0));
    addBox("platform", glm::vec3(0, 0, 0), glm::vec3(4, 0.2f, 4));  // top y = 0.1
    startLevel();
    play(4.0f, [&](int i, float) { ASSERT_GT(playerPosition().y, 0.1f + 1.0f - 0.03f) << "frame " << i; });
    EXPECT_NEAR(playerPosition().y, 1.1f, 0.03f);
    EXPECT_GT(rig.groundCheck->groundContacts, 0);
}

TEST_P(UnevenFrames, FallingThroughADeathZoneIsNeverMissed) {
    // Only a death zone, one unit thick, under the spawn point: a fall that skipped it would go on for ever.
    buildRig(glm::vec3(0, 12.0f, 0));
    auto* zone = new UpdateModuleDeathZone(rig.controller);
    addBox("pit", glm::vec3(0, -10.0f, 0), glm::vec3(20, 1, 20), 0.0f, zone);
    startLevel();
    play(4.0f, [&](int i, float) { ASSERT_GT(playerPosition().y, -12.0f) << "frame " << i; });
    EXPECT_GE(std::count(cues.begin(), cues.end(), std::string(kCueDeathZone)), 1);
}

TEST_P(UnevenFrames, JumpingAndLandingEndsOnTheFloor) {
    buildRig(glm::vec3(0, 1.2f, 0));
    addBox("floor", glm::vec3(0, -0.25f, 0), glm::vec3(60, 0.5f, 60));  // half a unit thick
    startLevel();
    run(1.0f, kSixtieth);
    press(GLFW_KEY_SPACE);
    float highest = 0.0f;
    play(3.0f, [&](int i, float) {
        highest = std::max(highest, playerPosition().y);
        ASSERT_GT(playerPosition().y, 1.0f - 0.03f) << "frame " << i;
    });
    // A two-second frame holds the whole jump, so its top is never seen.
    EXPECT_GT(highest, 1.5f) << "jumped";
    EXPECT_NEAR(playerPosition().y, 1.0f, 0.03f);
}

TEST_P(UnevenFrames, TheCarriedBallStaysInTheHand) {
    buildRig(glm::vec3(0, 1.2f, 0));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(200, 1, 200));
    startLevel();
    run(1.0f, kSixtieth);
    press(kGrab);
    run(0.3f, kSixtieth);
    hold(GLFW_KEY_W);
    float longest = 0.0f, sinceLong = 0.0f;
    play(3.0f, [&](int i, float dt) {
        ASSERT_TRUE(rig.ballModule->held);
        // Never further behind than the longest frame's walk (5 units/s), and a quarter of a
        // second after a long frame back to the lag of 1/35 s.
        const float gap = glm::distance(ballPosition(), rig.ballModule->handPosition());
        longest = std::max(longest, dt);
        sinceLong = dt > 1.0f / 35 ? 0.0f : sinceLong + dt;
        ASSERT_LT(gap, 5.0f * longest + 0.1f) << "frame " << i;
        if (sinceLong > 0.25f) ASSERT_LT(gap, 5.0f / 35 + 0.1f) << "frame " << i;
    });
    letGo(GLFW_KEY_W);
}

TEST_P(UnevenFrames, AThrownBallNeverPassesAThinWall) {
    buildRig(glm::vec3(0, 1.2f, 0));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
    addBox("wall", glm::vec3(0, 2, -6), glm::vec3(10, 4, 0.5f));  // faces at z = -5.75 and -6.25
    startLevel();
    run(1.0f, kSixtieth);
    press(kGrab);
    run(0.3f, kSixtieth);
    press(kThrow);
    play(4.0f, [&](int i, float) {
        ASSERT_TRUE(ballIsFinite());
        ASSERT_GT(ballPosition().z, -6.25f + 0.2f) << "frame " << i;
    });
    EXPECT_GT(ballPosition().z, -5.75f) << "lies in front of the wall";
    EXPECT_GT(ballPosition().y, 0.0f) << "on the floor";
    // Nothing lost: the teleport still finds it.
    press(kThrow);
    step(kSixtieth);
    EXPECT_GT(playerPosition().z, -5.75f);
}

TEST_P(UnevenFrames, AThrownBallHitsTheGoalAndNeverPassesIt) {
    buildRig(glm::vec3(0, 1.2f, 0));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
    auto* goal = new UpdateModuleTessarite();
    addBox("goal", glm::vec3(0, 1.0f, -6.0f), glm::vec3(2, 2, 1), 0.0f, goal);
    startLevel();
    run(1.0f, kSixtieth);
    press(kGrab);
    run(0.3f, kSixtieth);
    press(kThrow);
    play(2.5f, [&](int i, float) { ASSERT_GT(ballPosition().z, -6.5f) << "frame " << i; });
    EXPECT_TRUE(goal->reached);
}

INSTANTIATE_TEST_SUITE_P(Schedules, UnevenFrames, ::testing::ValuesIn(kSchedules), scheduleName);
