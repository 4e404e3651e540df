// What stands on a moving platform rides it alike at every frame rate: a crate, a
// ball and the goal on a disc spinning in place and on a platform circling a centre,
// at frame times from 1/300 s to 1/5 s and with uneven frames. Each case compares
// where the three sit on the platform after the same game time with the same run
// at 1/60 s, and prints the gap ("frame-table" lines) so the table can be read off a run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "behaviours/UpdateModuleRotatingObject.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"
#include "world/Transform.h"

using behaviourtest::BehaviourWorld;

namespace {

constexpr float kSixtieth = 1.0f / 60;
// Seconds at 1/60 s before the measured part: the world starts stepping in the third
// frame, and the three come to rest on the platform.
constexpr float kSettle = 0.5f;
// Seconds measured: the platforms turn by 90 degrees, the goal hops twice.
constexpr float kRide = 6.0f;
// How far (units) a rider may end up from where it sits after the run at 1/60 s.
constexpr float kTolerance = 0.15f;

enum class Motion { Spinning, Orbiting };

struct Pace {
    const char* name;
    std::vector<float> frames;  // frame times, repeated
};
void PrintTo(const Pace& pace, std::ostream* os) { *os << pace.name; }

const Pace kPaces[] = {
    {"Every300thSecond", {1.0f / 300}},
    {"Every144thSecond", {1.0f / 144}},
    {"Every60thSecond", {kSixtieth}},
    {"Every30thSecond", {1.0f / 30}},
    {"Every15thSecond", {1.0f / 15}},
    {"Every10thSecond", {1.0f / 10}},
    {"Every5thSecond", {1.0f / 5}},
    // A renderer that stutters: short and long frames mixed, and a third of a second now and then.
    {"UnevenFrames", {kSixtieth, 0.2f, 1.0f / 30, 1.0f / 144, 0.35f, 1.0f / 10, kSixtieth, 0.05f}},
};

struct Riders {
    glm::vec3 crate, ball, goal;  // in the platform's own frame
};

class MovingPlatform : public BehaviourWorld {
protected:
    // A 10 x 1 x 10 platform turning at 15 degrees per second: in place about its middle
    // at the origin, or on a circle of radius 5 about (-5, 0, 0), which starts it at the
    // origin too. On it a crate, a ball and the goal.
    Riders ride(Motion motion, const std::vector<float>& frames) {
        addBox("ground", glm::vec3(0, -20.5f, 0), glm::vec3(400, 1, 400));
        const float radius = motion == Motion::Spinning ? 0.0f : 5.0f;
        auto* turning = new UpdateModuleRotatingObject(15.0f, radius, glm::vec3(0, 1, 0));
        const glm::vec3 centre = motion == Motion::Spinning ? glm::vec3(0) : glm::vec3(-5, 0, 0);
        platform = addBox("platform", centre, glm::vec3(10, 1, 10), 0.0f, turning);
        crate = addBox("crate", glm::vec3(2.5f, 0.81f, 0), glm::vec3(0.6f), 1.0f);
        // A ball rolls: it sits where the turn pulls it least, at the spin's axis or the
        // orbit's centre, or it would roll off (alike at every frame rate).
        const glm::vec3 ballAt = motion == Motion::Spinning ? glm::vec3(0, 0.76f, 0) : glm::vec3(-4.5f, 0.76f, 0);
        ball = createGameObject("ball", ballAt, 0, 0, 0, glm::vec3(0.25f), nullptr, nullptr,
                                new btSphereShape(0.25f), 1.0f, -1, -1);
        addObject(ball);
        goal = addBox("goal", glm::vec3(0.0f, 1.71f, -2.5f), glm::vec3(1.6f, 2.4f, 1.6f), 5.0f,
                      new UpdateModuleTessarite());
        startLevel();
        run(kSettle, kSixtieth);

        float time = 0.0f;
        for (size_t i = 0; time < kRide - 1e-4f; ++i) {
            const float dt = std::min(frames[i % frames.size()], kRide - time);
            step(dt);
            time += dt;
        }
        const glm::mat4 toPlatform = glm::inverse(platform->transform->modelMatrix);
        auto local = [&](GameObject* object) {
            const btVector3 p = object->rigidBody->getWorldTransform().getOrigin();
            return glm::vec3(toPlatform * glm::vec4(p.x(), p.y(), p.z(), 1.0f));
        };
        return {local(crate), local(ball), local(goal)};
    }

    GameObject* platform = nullptr;
    GameObject* crate = nullptr;
    GameObject* ball = nullptr;
    GameObject* goal = nullptr;
};

class RidingAtFrameRate : public MovingPlatform, public ::testing::WithParamInterface<Pace> {
protected:
    void expectRidesAsAt60(Motion motion, const char* row) {
        // The same ride at 1/60 s first, in a world of its own.
        const Riders expected = ride(motion, {kSixtieth});
        TearDown();
        list.clear();
        SetUp();
        const Riders riders = ride(motion, GetParam().frames);
        const float crateGap = glm::distance(riders.crate, expected.crate);
        const float ballGap = glm::distance(riders.ball, expected.ball);
        const float goalGap = glm::distance(riders.goal, expected.goal);
        std::printf("frame-table | %-28s | %-16s | crate %.4f  ball %.4f  goal %.4f\n", row, GetParam().name,
                    crateGap, ballGap, goalGap);
        EXPECT_LT(crateGap, kTolerance) << "crate at " << riders.crate.x << " " << riders.crate.z;
        EXPECT_LT(ballGap, kTolerance) << "ball at " << riders.ball.x << " " << riders.ball.z;
        EXPECT_LT(goalGap, kTolerance) << "goal at " << riders.goal.x << " " << riders.goal.z;
        // and all three are still on the platform
        EXPECT_GT(riders.crate.y, 0.5f);
        EXPECT_GT(riders.ball.y, 0.5f);
        EXPECT_GT(riders.goal.y, 0.5f);
    }
};

}  // namespace

TEST_P(RidingAtFrameRate, ASpinningDiscCarriesWhatStandsOnIt) {
    expectRidesAsAt60(Motion::Spinning, "spinning disc: gap to 1/60 s");
}

TEST_P(RidingAtFrameRate, AnOrbitingPlatformCarriesWhatStandsOnIt) {
    expectRidesAsAt60(Motion::Orbiting, "orbiting platform: gap to 1/60 s");
}

INSTANTIATE_TEST_SUITE_P(Paces, RidingAtFrameRate, ::testing::ValuesIn(kPaces),
                         [](const ::testing::TestParamInfo<Pace>& info) { return info.param.name; });
