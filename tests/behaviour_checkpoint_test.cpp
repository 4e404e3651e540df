// Checkpoints in small real Bullet worlds: touching one moves the player's return point
// for R, death zones and the pad's hold; its model shows it is taken; jumping inside
// its box is an ordinary jump; the ball comes back with the player.
#include <cmath>
#include <ostream>
#include <string>

#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModuleCheckpoint.h"
#include "behaviours/UpdateModuleDeathZone.h"
#include "behaviours/UpdateModulePlayerBall.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"
#include "world/Transform.h"
#include "world_helpers.h"

using behaviourtest::BehaviourWorld;

namespace {

int count(const std::vector<std::string>& cues, const char* cue) {
    int n = 0;
    for (const auto& c : cues) n += (c == cue);
    return n;
}

struct FrameTime {
    const char* name;
    float seconds;
};
void PrintTo(const FrameTime& rate, std::ostream* out) { *out << rate.name; }

const FrameTime kFrameTimes[] = {{"TenFps", 0.1f}, {"SixtyFps", 1.0f / 60}, {"OneHundredFortyFourFps", 1.0f / 144}};

// A floor 4 wide from z = 2 to z = -14, a death zone under everything, the player at z = 0.
class Checkpoints : public BehaviourWorld, public ::testing::WithParamInterface<FrameTime> {
protected:
    const glm::vec3 spawn{0.0f, 1.1f, 0.0f};

    void buildCourse() {
        buildRig(spawn);
        addBox("floor", glm::vec3(0, -0.5f, -6), glm::vec3(4, 1, 16));
        addBox("lava", glm::vec3(0, -12, 0), glm::vec3(80, 2, 80), 0.0f, new UpdateModuleDeathZone(rig.controller));
    }

    UpdateModuleCheckpoint* addCheckpoint(const glm::vec3& at) {
        auto* checkpoint = new UpdateModuleCheckpoint(rig.controller);
        addBox("checkpoint", at, glm::vec3(3, 3, 3), 0.0f, checkpoint);
        return checkpoint;
    }

    // Walks along -z (W) or +z (S) for that long, then stands.
    void walk(int key, float seconds) {
        const float dt = GetParam().seconds;
        hold(key);
        run(seconds, dt);
        letGo(key);
        run(0.3f, dt);
    }

    // Until the death zone's cue, at most 10 s.
    bool fallUntilSentBack() {
        const int before = count(cues, kCueDeathZone);
        for (int i = 0; i < static_cast<int>(10.0f / GetParam().seconds); ++i) {
            step(GetParam().seconds);
            if (count(cues, kCueDeathZone) > before) return true;
        }
        return false;
    }

    float closeness() const { return 1e-3f; }

    // Where a return put the player, after the rest of that frame: straight above the point,
    // no further below it than the frame's fall onto the floor.
    void expectBackAt(const glm::vec3& point, const char* what) {
        const glm::vec3 p = playerPosition();
        EXPECT_NEAR(glm::distance(glm::vec2(p.x, p.z), glm::vec2(point.x, point.z)), 0.0f, closeness()) << what;
        EXPECT_NEAR(p.y, point.y, 0.15f) << what;
    }
};

}  // namespace

TEST_P(Checkpoints, TheCheckpointTakenIsWhereRAndADeathZoneReturnThePlayer) {
    worldtest::LogCapture log;
    buildCourse();
    const glm::vec3 at(0, 1.1f, -5);
    UpdateModuleCheckpoint* checkpoint = addCheckpoint(at);
    startLevel();
    const float dt = GetParam().seconds;
    run(0.5f, dt);

    // R before the checkpoint: the start.
    walk(GLFW_KEY_W, 0.4f);
    press(GLFW_KEY_R);
    step(dt);
    expectBackAt(spawn, "R returns to the start");

    walk(GLFW_KEY_W, 1.2f);
    ASSERT_TRUE(checkpoint->taken);
    EXPECT_EQ(count(cues, kCueCheckpoint), 1);
    EXPECT_EQ(rig.controller->spawnPosition, at);

    walk(GLFW_KEY_W, 0.8f);
    press(GLFW_KEY_R);
    step(dt);
    expectBackAt(at, "R returns to the checkpoint");

    // Off the far end of the floor, into the death zone.
    hold(GLFW_KEY_W);
    ASSERT_TRUE(fallUntilSentBack());
    letGo(GLFW_KEY_W);
    EXPECT_NEAR(glm::distance(playerPosition(), at), 0.0f, closeness()) << "the death zone returns to the checkpoint";
    EXPECT_EQ(rig.controller->velocity.y, 0.0f);
    EXPECT_EQ(rig.controller->falls, 1u);
    int fallLines = 0;
    for (const std::string& line : log.lines())
        fallLines += line.rfind("info|fell into a death zone: back to the checkpoint at vec3(0.000000, 1.100000, -5.000000)", 0) == 0;
    EXPECT_EQ(fallLines, 1);

    // Back inside its box after every return: it is not taken again.
    run(1.0f, dt);
    EXPECT_EQ(count(cues, kCueCheckpoint), 1);
}

TEST_P(Checkpoints, AFallBeforeAnyCheckpointIsBackToTheStartAndSaysSo) {
    worldtest::LogCapture log;
    buildCourse();
    addCheckpoint(glm::vec3(0, 1.1f, -9));
    startLevel();
    run(0.5f, GetParam().seconds);
    hold(GLFW_KEY_D);  // off the side, before the checkpoint
    ASSERT_TRUE(fallUntilSentBack());
    letGo(GLFW_KEY_D);
    EXPECT_NEAR(glm::distance(playerPosition(), spawn), 0.0f, closeness());
    EXPECT_FALSE(rig.controller->returnsToCheckpoint);
    int fallLines = 0;
    for (const std::string& line : log.lines())
        fallLines += line.rfind("info|fell into a death zone: back to the start at vec3(0.000000, 1.100000, 0.000000)", 0) == 0;
    EXPECT_EQ(fallLines, 1);
}

TEST_P(Checkpoints, ALaterCheckpointReplacesAnEarlierOneAndWalkingBackThroughTheOldOneChangesNothing) {
    buildCourse();
    const glm::vec3 first(0, 1.1f, -3), second(0, 1.1f, -9);
    addCheckpoint(first);
    addCheckpoint(second);
    startLevel();
    const float dt = GetParam().seconds;
    run(0.5f, dt);

    walk(GLFW_KEY_W, 2.1f);
    EXPECT_EQ(count(cues, kCueCheckpoint), 2);
    EXPECT_EQ(rig.controller->spawnPosition, second);

    walk(GLFW_KEY_S, 1.4f);  // back into the first one
    ASSERT_LT(playerPosition().z, -1.5f);
    ASSERT_GT(playerPosition().z, -4.5f) << "walked back into the first checkpoint's box";
    press(GLFW_KEY_R);
    step(dt);
    expectBackAt(second, "R returns to the later checkpoint");
    EXPECT_EQ(count(cues, kCueCheckpoint), 2);
}

TEST_P(Checkpoints, InsideACheckpointsBoxSpaceInMidAirPlacesThePlatformAsAnywhereElse) {
    // The box is a sensor: the ground check once took it for ground, so inside it a
    // second Space in mid-air jumped again, higher, and a fall inside it felt no gravity.
    buildCourse();
    addCheckpoint(glm::vec3(0, 1.1f, -5));
    startLevel();
    const float dt = GetParam().seconds;
    run(0.5f, dt);

    // Jump, press Space again 0.3 s into the rise; the highest point of the next 2 s.
    auto highestPoint = [&]() {
        const float floorY = playerPosition().y;
        float highest = floorY;
        press(GLFW_KEY_SPACE);
        for (int i = 0; i < static_cast<int>(2.0f / dt); ++i) {
            if (i == static_cast<int>(0.3f / dt)) press(GLFW_KEY_SPACE);
            step(dt);
            highest = std::max(highest, playerPosition().y);
        }
        return highest - floorY;
    };
    const float outside = highestPoint();
    press(GLFW_KEY_R);
    run(1.0f, dt);
    walk(GLFW_KEY_W, 1.0f);
    ASSERT_GT(playerPosition().z, -6.5f);
    ASSERT_LT(playerPosition().z, -3.5f);
    ASSERT_NEAR(playerPosition().y, 1.0f, 0.1f) << "standing on the floor in the box";
    const float inside = highestPoint();
    EXPECT_GT(outside, 1.5f);
    EXPECT_NEAR(inside, outside, 0.05f);
}

TEST_P(Checkpoints, ABallThrownBeforeTheReturnComesBackAndOneInTheHandStaysThere) {
    buildCourse();
    startLevel();
    const float dt = GetParam().seconds;
    run(0.5f, dt);

    press(GLFW_MOUSE_BUTTON_RIGHT);
    step(dt);
    ASSERT_TRUE(rig.ballModule->held);
    press(GLFW_MOUSE_BUTTON_LEFT);
    step(dt);
    ASSERT_TRUE(rig.ballModule->thrown);
    run(0.5f, dt);
    press(GLFW_KEY_R);
    step(dt);
    EXPECT_FALSE(rig.ballModule->thrown) << "no teleport back to where the ball lies";
    EXPECT_GT(glm::length(ballPosition()), 1000.0f) << "parked, as at the start";
    // A teleport click now does nothing; a grab brings it to the hand.
    const glm::vec3 before = playerPosition();
    press(GLFW_MOUSE_BUTTON_LEFT);
    step(dt);
    EXPECT_NEAR(glm::distance(playerPosition(), before), 0.0f, 0.15f) << "no teleport";
    press(GLFW_MOUSE_BUTTON_RIGHT);
    step(dt);
    EXPECT_TRUE(rig.ballModule->held);
    press(GLFW_KEY_R);
    step(dt);
    EXPECT_TRUE(rig.ballModule->held) << "a ball in the hand stays in the hand";
}

TEST_P(Checkpoints, AnUntakenCheckpointStandsLowAndStillATakenOneRisesAndKeepsTurning) {
    buildCourse();
    UpdateModuleCheckpoint* checkpoint = addCheckpoint(glm::vec3(0, 1.1f, -5));
    GameObject* object = list.back();
    startLevel();
    const float dt = GetParam().seconds;
    run(0.5f, dt);
    const glm::mat4 lowered = object->transform->modelMatrix;
    EXPECT_FLOAT_EQ(object->transform->scale.y, kCheckpointLoweredHeight);
    // Its foot stays on the floor: 1.1 below the position at full height.
    EXPECT_NEAR(lowered[3].y - kCheckpointFootBelowCentre * kCheckpointLoweredHeight, 0.0f, 1e-5f);
    run(0.5f, dt);
    EXPECT_EQ(object->transform->modelMatrix, lowered) << "still while untaken";

    walk(GLFW_KEY_W, 1.2f);
    ASSERT_TRUE(checkpoint->taken);
    run(1.0f, dt);
    EXPECT_FLOAT_EQ(object->transform->scale.y, 1.0f);
    EXPECT_NEAR(object->transform->modelMatrix[3].y, 1.1f, 1e-5f);
    const glm::vec3 facing = glm::vec3(object->transform->modelMatrix[0]);
    run(0.5f, dt);
    const float turned = glm::degrees(std::acos(glm::clamp(glm::dot(facing, glm::vec3(object->transform->modelMatrix[0])), -1.0f, 1.0f)));
    EXPECT_NEAR(turned, kCheckpointTurnDegreesPerSecond * 0.5f, 1.0f);
    // The sensor stays where the level put it.
    EXPECT_NEAR(object->rigidBody->getWorldTransform().getOrigin().y(), 1.1f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, Checkpoints, ::testing::ValuesIn(kFrameTimes),
                         [](const ::testing::TestParamInfo<FrameTime>& info) { return std::string(info.param.name); });
