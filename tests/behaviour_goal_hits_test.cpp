// A ball that visibly hits the goal counts, however it touched: head on, or
// grazing the goal's side so that Bullet turns it away while the two are still
// a little apart (at 60 frames per second the solver acts on a contact a few
// thousandths apart; at 15 the fast ball's predicted contact turns it a tenth of
// a unit away). A ball flying past is not a hit.
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModulePlayerBall.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "core/ProgramState.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"

using behaviourtest::BehaviourWorld;

namespace {

constexpr float kBallRadius = 0.25f;
constexpr float kThrowSpeed = 14.0f;
// The shipped goal: box 1.6 x 2.4 x 1.6, weight 5; its side face is at x = 0.8.
const glm::vec3 kGoalSize(1.6f, 2.4f, 1.6f);
constexpr float kGoalSide = 0.8f;

struct Throw {
    const char* name;
    float frameTime;
    float overlap;  // how far the ball's path reaches into the goal's side, in units
    bool hits;
};
// Failure messages and test lists show the case by name, not as raw bytes.
void PrintTo(const Throw& t, std::ostream* os) { *os << t.name; }

class BallAtTheGoal : public BehaviourWorld, public ::testing::WithParamInterface<Throw> {
protected:
    // The ball flies along -z at throwing speed, at the goal's middle height, with its
    // edge passing `overlap` inside the goal's side face.
    void throwPastTheGoalSide(float overlap) {
        buildRig(glm::vec3(10, 1.5f, 10));
        addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
        goal = new UpdateModuleTessarite();
        goalObject = addBox("goal", glm::vec3(0, 1.3f, -6), kGoalSize, 5.0f, goal);
        startLevel();
        run(0.5f, 1.0f / 60);
        btTransform pose = rig.ball->rigidBody->getWorldTransform();
        pose.setOrigin(btVector3(kGoalSide + kBallRadius - overlap, 1.3f, 0));
        rig.ball->rigidBody->setWorldTransform(pose);
        rig.ballModule->throwBall(glm::vec3(0, 0, -kThrowSpeed));
    }

    int goalCues() const {
        int n = 0;
        for (const auto& cue : cues) n += cue == kCueGoal;
        return n;
    }

    UpdateModuleTessarite* goal = nullptr;
    GameObject* goalObject = nullptr;
};

}  // namespace

TEST_P(BallAtTheGoal, AHitCountsWhetherHeadOnOrGrazingAndAMissDoesNot) {
    const Throw& t = GetParam();
    throwPastTheGoalSide(t.overlap);
    bool turned = false;
    const int frames = static_cast<int>(1.0f / t.frameTime);
    for (int i = 0; i < frames; ++i) {
        step(t.frameTime);
        turned = turned || std::fabs(rig.ball->rigidBody->getLinearVelocity().x()) > 0.01f;
    }
    // The throw does what the case says: a hit turns the ball, a miss leaves it straight.
    ASSERT_EQ(turned, t.hits);
    EXPECT_EQ(goal->reached, t.hits);
    EXPECT_EQ(goalCues(), t.hits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Throws, BallAtTheGoal,
    ::testing::Values(Throw{"HeadOnAt60", 1.0f / 60, 0.5f, true}, Throw{"HeadOnAt15", 1.0f / 15, 0.5f, true},
                      Throw{"TouchingAt60", 1.0f / 60, 0.01f, true},
                      // the solver turns the ball a few thousandths before it touches
                      Throw{"GrazingAt60", 1.0f / 60, 0.012f, true}, Throw{"GrazingMoreAt60", 1.0f / 60, 0.02f, true},
                      // the predicted contact turns it about a tenth before
                      Throw{"GrazingAt15", 1.0f / 15, 0.054f, true}, Throw{"GrazingMoreAt15", 1.0f / 15, 0.058f, true},
                      // a long frame is six world steps: the push-off is over before the frame ends
                      Throw{"GrazingAt10", 1.0f / 10, 0.012f, true}, Throw{"GrazingMoreAt10", 1.0f / 10, 0.02f, true},
                      Throw{"GrazingAt5", 1.0f / 5, 0.012f, true},
                      Throw{"PassingByAt60", 1.0f / 60, -0.05f, false},
                      Throw{"PassingByAt10", 1.0f / 10, -0.05f, false},
                      Throw{"PassingByAt15", 1.0f / 15, -0.05f, false}),
    [](const ::testing::TestParamInfo<Throw>& info) { return info.param.name; });

// The hit found after the step starts the same 3.0 s to the end of the level as a
// penetrating one: 180 frames at 60 per second.
TEST_F(BallAtTheGoal, AGrazingHitEndsTheLevelThreeSecondsLater) {
    currentLevel = 2;
    throwPastTheGoalSide(0.012f);
    int frames = 0;
    while (!goal->reached && frames < 60) {
        step(1.0f / 60);
        ++frames;
    }
    ASSERT_TRUE(goal->reached);
    EXPECT_EQ(goal->hopInterval, kGoalReachedHopInterval);
    run(2.9f, 1.0f / 60);
    EXPECT_EQ(nextLevel, 0);
    run(0.15f, 1.0f / 60);
    EXPECT_EQ(nextLevel, 3);
}
