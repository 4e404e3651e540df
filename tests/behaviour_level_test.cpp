// The level behaviours in small worlds: the goal, death zones, rotating
// platforms, and the lights.
#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModuleDeathZone.h"
#include "behaviours/UpdateModulePlayerBall.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "behaviours/UpdateModulePlayerLight.h"
#include "behaviours/UpdateModulePointlight.h"
#include "behaviours/UpdateModuleRotatingObject.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "core/ProgramState.h"
#include "render/LightRegistry.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"
#include "world/Transform.h"
#include "world_helpers.h"

using behaviourtest::BehaviourWorld;

namespace {

// One frame at 60 fps. With it, run(0.5f, kFrame) covers about 30 frames and run(1.0f, kFrame)
// about 60.
constexpr float kFrame = 1.0f / 60;

// Compares each recorded cue to the given text by content, because std::string == const char*
// compares characters. Each match adds 1, so an empty list gives 0.
int count(const std::vector<std::string>& cues, const char* cue) {
    int n = 0;
    for (const auto& c : cues) n += (c == cue);
    return n;
}

class LevelBehaviours : public BehaviourWorld {
protected:
    // Keeps the ball body's rotation and replaces only its origin. throwBall then hands it the
    // downward vector (0, -2, 0), so it drops onto the chosen spot rather than resting where it
    // was.
    void dropBallOn(const glm::vec3& at) {
        btTransform pose = rig.ball->rigidBody->getWorldTransform();
        pose.setOrigin(btVector3(at.x, at.y, at.z));
        rig.ball->rigidBody->setWorldTransform(pose);
        rig.ballModule->throwBall(glm::vec3(0, -2, 0));
    }
};

}  // namespace

TEST_F(LevelBehaviours, TheBallTouchingTheGoalTwicePlaysTheCueOnceAndEndsTheLevelThreeSecondsAfterTheFirstTouch) {
    // The next level expected below is this value plus one, so 3 leads to 4.
    currentLevel = 3;
    buildRig(glm::vec3(10, 1.5f, 10));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
    auto* goal = new UpdateModuleTessarite();
    // Mass 0 makes the goal a static box. It spans y 0..1, so its top face is at 1.0.
    addBox("goal", glm::vec3(0, 0.5f, 0), glm::vec3(1, 1, 1), 0.0f, goal);
    startLevel();
    // Lets the player settle on the floor before the ball is dropped.
    run(0.5f, kFrame);

    // 1.6 puts the ball just above the goal's top face at y = 1.0.
    dropBallOn(glm::vec3(0, 1.6f, 0));
    int frames = 0;
    // The 120-frame cap (2 s) turns a miss into a failed ASSERT instead of an endless loop.
    while (!goal->reached && frames < 120) {
        step(kFrame);
        ++frames;
    }
    ASSERT_TRUE(goal->reached);
    EXPECT_EQ(count(cues, kCueGoal), 1);

    // Off and onto it again.
    run(0.5f, kFrame);
    // A second drop onto the goal. The expectations below check that it replays no cue and does
    // not restart the 3 s wait.
    dropBallOn(glm::vec3(0, 3.0f, 0));
    run(1.0f, kFrame);
    EXPECT_EQ(count(cues, kCueGoal), 1);
    // A nextLevel of 0 means the level has not ended yet.
    EXPECT_EQ(nextLevel, 0);

    // 3.0 s after the first touch: 180 frames in all, 150 of them behind us.
    run(1.4f, kFrame);
    // Since the first touch: 30 + 60 + 84 = 174 frames, about 2.9 s, which is still short of 3 s.
    EXPECT_EQ(nextLevel, 0);
    run(0.2f, kFrame);
    // Twelve more frames make 186, past the 180 frames of 3 s. The next level is 3 + 1.
    EXPECT_EQ(nextLevel, 4);
}

TEST_F(LevelBehaviours, TheGoalOfTheLastPossibleLevelNumberLeadsToThatNumberAgain) {
    // "riftgame 99999999999" saturates to the largest level number.
    currentLevel = INT32_MAX;
    buildRig(glm::vec3(10, 1.5f, 10));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
    auto* goal = new UpdateModuleTessarite();
    addBox("goal", glm::vec3(0, 0.5f, 0), glm::vec3(1, 1, 1), 0.0f, goal);
    startLevel();
    run(0.5f, kFrame);
    dropBallOn(glm::vec3(0, 1.6f, 0));
    // 3.5 s covers the 3 s wait after the touch with room to spare.
    run(3.5f, kFrame);
    ASSERT_TRUE(goal->reached);
    EXPECT_EQ(nextLevel, INT32_MAX);
}

TEST_F(LevelBehaviours, ThePlayerWalkingIntoTheGoalDoesNothing) {
    buildRig(glm::vec3(0, 1.5f, 0));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
    auto* goal = new UpdateModuleTessarite();
    // Goal box 2 tall centred at z = -3, straight ahead of W's walk along -z.
    addBox("goal", glm::vec3(0, 1.0f, -3), glm::vec3(1, 2, 1), 0.0f, goal);
    startLevel();
    hold(GLFW_KEY_W);
    // Six seconds of W is long enough to reach the goal box.
    run(6.0f, kFrame);
    EXPECT_FALSE(goal->reached);
    EXPECT_EQ(count(cues, kCueGoal), 0);
    EXPECT_EQ(nextLevel, 0);
    EXPECT_GT(playerPosition().z, -3.0f) << "the goal stopped the player";
}

TEST_F(LevelBehaviours, AGoalWithABodyHopsEveryTwoAndAHalfSeconds) {
    buildRig(glm::vec3(10, 1.5f, 10));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
    auto* goal = new UpdateModuleTessarite();
    // Mass 1 makes this goal a dynamic body, which the hop needs.
    GameObject* object = addBox("goal", glm::vec3(0, 0.5f, 0), glm::vec3(1, 1, 1), 1.0f, goal);
    startLevel();
    run(2.4f, kFrame);
    // At 2.4 s, just before the first hop at 2.5 s, it still rests with its centre at half its
    // height.
    EXPECT_NEAR(object->transform->position().y, 0.5f, 0.05f);
    run(0.3f, kFrame);
    // At 2.7 s, 0.2 s into the hop, it is well above its rest height.
    EXPECT_GT(object->transform->position().y, 0.8f);
}

// The shipped goal (5 kg, 1.6 x 2.4 x 1.6) hops and spins every 2.5 s; at slow frame rates it
// must come down on its base as at 60 fps, not on its side.
class HoppingGoal : public BehaviourWorld, public ::testing::WithParamInterface<float> {};

TEST_P(HoppingGoal, LandsUprightAtEveryFrameTime) {
    const float frame = GetParam();
    buildRig(glm::vec3(10, 1.5f, 10));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
    auto* goal = new UpdateModuleTessarite();
    // Centre at 1.2, half of the 2.4 height, so it starts standing on the floor's top at y = 0.
    GameObject* object = addBox("goal", glm::vec3(0, 1.2f, 0), glm::vec3(1.6f, 2.4f, 1.6f), 5.0f, goal);
    startLevel();
    for (int hop = 0; hop < 4; ++hop) {
        run(2.5f, frame);
        // Column 1 of the basis is the body's own up axis in world space. Its y above 0.95 means a
        // tilt under about 18 degrees.
        const btMatrix3x3& basis = object->rigidBody->getWorldTransform().getBasis();
        SCOPED_TRACE(hop);
        EXPECT_GT(basis.getColumn(1).y(), 0.95f) << "tipped over";
        // The horizontal distance from where it started must stay under 0.5, so the hops do not
        // wander.
        EXPECT_LT(glm::length(glm::vec2(object->transform->position().x, object->transform->position().z)), 0.5f);
    }
}

// From 60 fps down to 5 fps, including the uneven 0.15 s frame.
INSTANTIATE_TEST_SUITE_P(FrameTimes, HoppingGoal, ::testing::Values(1.0f / 60, 1.0f / 15, 0.15f, 1.0f / 5));

TEST_F(LevelBehaviours, AGoalOrDeathZoneWithoutABodyWarnsOnceAndStaysInert) {
    worldtest::LogCapture log;
    buildRig(glm::vec3(0, 1.5f, 0));
    auto* goal = new UpdateModuleTessarite();
    auto* zone = new UpdateModuleDeathZone(rig.controller);
    // Built with createGameObject, not addBox, so this goal has no collision body.
    addObject(createGameObject("goal", glm::vec3(0), 0, 0, 0, glm::vec3(1), nullptr, goal, nullptr, 0, -1, -1));
    GameObject* zoneObject =
        createGameObject("zone", glm::vec3(0), 0, 0, 0, glm::vec3(1), nullptr, zone, nullptr, 0, -1, -1);
    addObject(zoneObject);
    startLevel();
    // The zone is renamed at startLevel whether or not it has a body.
    EXPECT_EQ(zoneObject->name, "deathzone") << "renamed, body or not";
    run(8.0f, kFrame);
    int warnings = 0;
    // rfind(..., 0) == 0 tests that the line starts with "warning|". Only such lines that mention
    // a collision shape are counted.
    for (const auto& line : log.lines()) warnings += line.rfind("warning|", 0) == 0 && line.find("collision shape") != std::string::npos;
    // Two warnings over 8 s means one for each body-less object, not one per frame.
    EXPECT_EQ(warnings, 2);
    EXPECT_FALSE(goal->contactsEnabled);
    EXPECT_FALSE(zone->contactsEnabled);
    EXPECT_EQ(nextLevel, 0);
}

TEST_F(LevelBehaviours, ThePlayerFallingIntoADeathZoneIsBackAtTheSpawnPointWithoutVerticalSpeed) {
    const glm::vec3 spawn(0, 1.5f, 0);
    buildRig(spawn);
    // Only 4 wide, so the floor's edge is at z = -2. About 3 units of walking in 0.6 s takes the
    // player off it.
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(4, 1, 4));
    auto* zone = new UpdateModuleDeathZone(rig.controller);
    // Slab with its top at y = -19, far below the floor, for the player to fall into.
    GameObject* zoneObject = addBox("lava", glm::vec3(0, -20, 0), glm::vec3(80, 2, 80), 0.0f, zone);
    startLevel();
    EXPECT_EQ(zoneObject->name, "deathzone");
    run(0.5f, kFrame);

    hold(GLFW_KEY_W);
    run(0.6f, kFrame);
    letGo(GLFW_KEY_W);
    bool respawned = false;
    // Polls the death-zone cue frame by frame, with a 10 s cap.
    for (int i = 0; i < 600 && !respawned; ++i) {
        step(kFrame);
        respawned = count(cues, kCueDeathZone) > 0;
    }
    ASSERT_TRUE(respawned);
    EXPECT_EQ(rig.controller->velocity.y, 0.0f);
    // Back at the spawn point in the same frame as the cue.
    EXPECT_NEAR(glm::distance(playerPosition(), spawn), 0.0f, 1e-4f);
    run(1.0f, kFrame);
    // The capsule centre rests 1.0 above the floor top at y = 0.
    EXPECT_NEAR(playerPosition().y, 1.0f, 0.03f) << "stands on the floor at the spawn point";
}

TEST_F(LevelBehaviours, APlayerStandingOnARotatingPlatformIsCarriedAlongAndDoesNotFallThrough) {
    buildRig(glm::vec3(0, 2.0f, 0));
    // Circles around (-3, 0, 0) at radius 3, so it starts under the player; 30 degrees per second.
    auto* rotating = new UpdateModuleRotatingObject(30.0f, 3.0f, glm::vec3(0, 1, 0));
    // Kinematic platform whose top lies 0.25 above its centre.
    GameObject* platform = addBox("platform", glm::vec3(-3, 0, 0), glm::vec3(3, 0.5f, 3), 0.0f, rotating);
    startLevel();
    run(0.5f, kFrame);
    ASSERT_TRUE(platform->rigidBody->isKinematicObject());
    const glm::vec3 offset = playerPosition() - platform->transform->position();
    // 0.25 from the platform's centre to its top, plus 1.0 from the surface to the capsule centre.
    ASSERT_NEAR(offset.y, 0.25f + 1.0f, 0.03f);

    // 360 frames is 6 s, and 6 s at 30 degrees per second is 180 degrees.
    for (int i = 0; i < 360; ++i) {
        step(kFrame);
        // Checked every frame: a single dip below the platform's top fails at that frame.
        ASSERT_GT(playerPosition().y, 0.25f + 1.0f - 0.03f) << "frame " << i;
    }
    // Half a turn: the platform stands at (-6, 0, 0); the player turned with it.
    const glm::vec3 platformNow = platform->transform->position();
    EXPECT_NEAR(platformNow.x, -6.0f, 0.2f);
    const glm::vec3 now = playerPosition() - platformNow;
    // The horizontal offset from the platform keeps its length, so the player turned with the
    // platform and did not slide off.
    EXPECT_NEAR(glm::length(glm::vec2(now.x, now.z)), glm::length(glm::vec2(offset.x, offset.z)), 0.05f);
    EXPECT_NEAR(now.y, offset.y, 0.03f);
}

TEST_F(LevelBehaviours, PointLightsRegisterAndARotatingLightWithRadiusZeroStaysPut) {
    auto* still = new UpdateModulePointlight(0.5f, 0.09f, glm::vec3(1, 0.5f, 0.25f), 0.032f);
    // Spins about y with no radius, set below.
    auto* spinning = new UpdateModulePointlight(1.0f, 0.0f, glm::vec3(1), 0.0f);
    spinning->rotating = true;
    spinning->speed = 90.0f;
    spinning->axis = glm::vec3(0, 1, 0);
    // Same speed and axis, but radius 2.
    auto* orbiting = new UpdateModulePointlight(1.0f, 0.0f, glm::vec3(1), 0.0f);
    orbiting->rotating = true;
    orbiting->speed = 90.0f;
    orbiting->radius = 2.0f;
    orbiting->axis = glm::vec3(0, 1, 0);
    addObject(createGameObject("l1", glm::vec3(1, 2, 3), 0, 0, 0, glm::vec3(1), nullptr, still, nullptr, 0, -1, -1));
    addObject(createGameObject("l2", glm::vec3(4, 5, 6), 0, 0, 0, glm::vec3(1), nullptr, spinning, nullptr, 0, -1, -1));
    addObject(createGameObject("l3", glm::vec3(0, 1, 0), 0, 0, 0, glm::vec3(1), nullptr, orbiting, nullptr, 0, -1, -1));
    startLevel();
    // All three lights are registered, and the first object added holds the first slot.
    ASSERT_EQ(LightRegistry::getInstance().lights.size(), 3u);
    EXPECT_EQ(LightRegistry::getInstance().lights[0], &still->light);
    EXPECT_EQ(still->light.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(still->light.diffuse, glm::vec3(1, 0.5f, 0.25f));

    // 90 degrees per second for 1 s is 90 degrees.
    run(1.0f, kFrame);  // a quarter turn
    // Radius 0 leaves the spinning light at its object's position (4, 5, 6).
    EXPECT_LT(glm::distance(spinning->light.position, glm::vec3(4, 5, 6)), 1e-4f);
    // (2, 0, 0) turned 90 degrees about y is (0, 0, -2).
    EXPECT_LT(glm::distance(orbiting->light.position, glm::vec3(0, 1, -2)), 0.01f);
}

TEST_F(LevelBehaviours, ThePlayerLightFollowsThePlayer) {
    buildRig(glm::vec3(2, 1.5f, 3));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
    auto* light = new UpdateModulePointlight(0.5f, 0.09f, glm::vec3(0.5f), 0.032f);
    auto* follower = new UpdateModulePlayerLight(rig.controller, light);
    addObject(createGameObject("playerlight", glm::vec3(0), 0, 0, 0, glm::vec3(1), nullptr, follower, nullptr, 0, -1, -1));
    startLevel();
    hold(GLFW_KEY_D);
    // D walks along +x for 1 s.
    run(1.0f, kFrame);
    letGo(GLFW_KEY_D);
    step(kFrame);
    // The light is set in the update, before this frame's walk.
    EXPECT_LT(glm::distance(light->light.position, playerPosition()), 5.0f * kFrame + 1e-3f);
}

// A death zone reached in one of a long frame's world steps: the steps left in that
// frame carry neither the old walk nor the fall on from the spawn point.
struct ZoneEntry {
    // Shown by PrintTo and used as the instantiated test's name.
    const char* name;
    float frameTime;  // of the frame in which the zone is reached (a hitch: one long frame)
    bool walking;     // walks in from the side; otherwise falls in from above
};
// Failure messages show the case name instead of its raw bytes.
void PrintTo(const ZoneEntry& e, std::ostream* os) { *os << e.name; }

class DeathZoneMidFrame : public LevelBehaviours, public ::testing::WithParamInterface<ZoneEntry> {};

TEST_P(DeathZoneMidFrame, EndsTheFrameAtTheSpawnPointAtRest) {
    const ZoneEntry& e = GetParam();
    const glm::vec3 spawn(0, 1.5f, 0);
    buildRig(spawn);
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(4, 1, 4));
    auto* zone = new UpdateModuleDeathZone(rig.controller);
    if (e.walking) {
        // Tall wall of lava across the path, reached by walking along -z.
        addBox("lava curtain", glm::vec3(0, 1, -3.5f), glm::vec3(6, 4, 1), 0.0f, zone);  // 2 units ahead
    } else {
        // Wide slab with its top at y = -5.5, below the floor, for the fall case.
        addBox("pit", glm::vec3(0, -6, 0), glm::vec3(80, 1, 80), 0.0f, zone);
    }
    startLevel();
    run(0.5f, kFrame);
    if (e.walking) {
        hold(GLFW_KEY_W);
    } else {
        // The floor spans z -2..2, so z = 3 is off its edge and the player falls from there.
        rig.controller->moveTo(glm::vec3(0, 1.5f, 3.0f));  // off the floor's edge: falls from here
    }
    bool respawned = false;
    // 100 frames is the cap: 10 s at 0.1 s frames, 200 s at 2 s frames.
    for (int i = 0; i < 100 && !respawned; ++i) {
        step(e.frameTime);
        respawned = count(cues, kCueDeathZone) > 0;
    }
    ASSERT_TRUE(respawned);
    // Checked at the end of the very frame in which the cue appeared. Nothing from the rest of
    // that long frame may move the player away from spawn.
    EXPECT_LT(glm::distance(playerPosition(), spawn), 1e-3f)
        << "ended the frame at " << playerPosition().x << " " << playerPosition().y << " " << playerPosition().z;
    EXPECT_EQ(rig.controller->velocity.y, 0.0f);
    letGo(GLFW_KEY_W);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DeathZoneMidFrame,
    ::testing::Values(ZoneEntry{"WalkingInAt10", 0.1f, true}, ZoneEntry{"FallingInAt10", 0.1f, false},
                      ZoneEntry{"WalkingInDuringATwoSecondHitch", 2.0f, true},
                      ZoneEntry{"FallingInDuringATwoSecondHitch", 2.0f, false},
                      ZoneEntry{"FallingInAt5", 0.2f, false}),
    [](const ::testing::TestParamInfo<ZoneEntry>& info) { return info.param.name; });
