// The player's feel in small real Bullet worlds at fixed frame times: landing,
// standing, walls, ledges, steps, the jump arc, input rules and respawn.
#include <algorithm>
#include <cmath>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "core/Input.h"
#include "support/BehaviourWorld.h"

using behaviourtest::BehaviourWorld;

namespace {

// The capsule (radius 0.5, 2 units tall) rests with its centre this far above the floor.
constexpr float kRestHeight = 1.0f;
// Allowed deviation from kRestHeight, both for sinking and for hovering.
constexpr float kRestTolerance = 0.03f;

struct FloorCase {
    const char* name;
    float frameTime;
    // True selects addMeshFloor, false a box floor.
    bool meshFloor;
};
// Failure messages and test lists show the case by name, not as raw bytes.
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class PlayerOnFloor : public BehaviourWorld, public ::testing::WithParamInterface<FloorCase> {
protected:
    // Either way the walkable top surface is at y. The box is 1 thick and centred 0.5 below y.
    void makeFloor(float y) {
        if (GetParam().meshFloor) {
            addMeshFloor("floor", y, 20.0f);
        } else {
            addBox("floor", glm::vec3(0, y - 0.5f, 0), glm::vec3(40, 1, 40));
        }
    }
};

}  // namespace

TEST_P(PlayerOnFloor, LandsFromAFallAndThenStandsStillForTenSeconds) {
    const float dt = GetParam().frameTime;
    // Starts 3 units above its rest height, so the test begins with a fall.
    buildRig(glm::vec3(0.3f, 4.0f, -0.2f));
    makeFloor(0.0f);
    startLevel();

    // Two seconds is long enough to fall and settle.
    run(2.0f, dt);
    const glm::vec3 landed = playerPosition();
    EXPECT_NEAR(landed.y, kRestHeight, kRestTolerance);
    EXPECT_GT(rig.groundCheck->groundContacts, 0);

    float lowest = landed.y, highest = landed.y;
    // Ten seconds of frames: 150 at 15 fps, 3000 at 300 fps.
    const int frames = static_cast<int>(10.0f / dt);
    for (int i = 0; i < frames; ++i) {
        step(dt);
        lowest = std::min(lowest, playerPosition().y);
        highest = std::max(highest, playerPosition().y);
    }
    EXPECT_GT(lowest, kRestHeight - kRestTolerance) << "sank";
    EXPECT_LT(highest, kRestHeight + kRestTolerance) << "hovered";
    // Standing still must not creep sideways, even by a millimetre.
    EXPECT_NEAR(playerPosition().x, 0.3f, 1e-3f) << "drifted";
    EXPECT_NEAR(playerPosition().z, -0.2f, 1e-3f) << "drifted";
}

TEST_P(PlayerOnFloor, ALongFrameDoesNotDropThePlayerThroughTheFloor) {
    const float dt = GetParam().frameTime;
    buildRig(glm::vec3(0.0f, 3.0f, 0.0f));
    makeFloor(0.0f);
    startLevel();

    // One 2 s frame right after startLevel.
    step(2.0f);  // the first frame carries the whole start-up
    run(0.1f, dt);
    // Falling a long way in a single step must not carry the capsule through the floor.
    step(2.0f);  // and a hitch while falling: 2 s of gravity in one step
    EXPECT_GT(playerPosition().y, kRestHeight - kRestTolerance);
    run(1.0f, dt);
    EXPECT_NEAR(playerPosition().y, kRestHeight, kRestTolerance);
}

TEST_P(PlayerOnFloor, StopsAtAWall) {
    const float dt = GetParam().frameTime;
    buildRig(glm::vec3(0.0f, 1.5f, 0.0f));
    makeFloor(0.0f);
    // A thin wall ahead along -z, the way W walks at the start heading.
    addBox("wall", glm::vec3(0, 1.5f, -3.0f), glm::vec3(6, 3, 0.5f));
    startLevel();
    run(1.0f, dt);

    hold(GLFW_KEY_W);
    // Starts at 0 and keeps the smallest z, because walking goes toward -z.
    float furthest = 0.0f;
    const int frames = static_cast<int>(3.0f / dt);
    for (int i = 0; i < frames; ++i) {
        step(dt);
        furthest = std::min(furthest, playerPosition().z);
    }
    letGo(GLFW_KEY_W);
    // Wall face at z = -2.75, capsule radius 0.5.
    EXPECT_GT(furthest, -2.75f + 0.5f - 0.02f);
    // Ends resting against the wall's face: -2.75 plus the 0.5 radius gives -2.25.
    EXPECT_NEAR(playerPosition().z, -2.25f, 0.05f);
    EXPECT_NEAR(playerPosition().y, kRestHeight, kRestTolerance);
}

TEST_P(PlayerOnFloor, ALongFrameWhileWalkingStopsAtTheWallInsteadOfPassingIt) {
    const float dt = GetParam().frameTime;
    buildRig(glm::vec3(0.0f, 1.5f, 0.0f));
    makeFloor(0.0f);
    addBox("wall", glm::vec3(0, 1.5f, -3.0f), glm::vec3(6, 3, 0.5f));
    startLevel();
    run(1.0f, dt);
    hold(GLFW_KEY_W);
    step(dt);
    // At 5 units/s this frame would carry the player far past the wall 3 units ahead.
    step(2.0f);  // 10 units of walking in one frame
    letGo(GLFW_KEY_W);
    run(0.5f, dt);
    // Same stop as at normal frame times: against the face at -2.25.
    EXPECT_NEAR(playerPosition().z, -2.25f, 0.05f);
    EXPECT_NEAR(playerPosition().y, kRestHeight, kRestTolerance);
}

INSTANTIATE_TEST_SUITE_P(FrameTimesAndFloors, PlayerOnFloor,
                         ::testing::Values(FloorCase{"Box15fps", 1.0f / 15, false},
                                           FloorCase{"Box60fps", 1.0f / 60, false},
                                           FloorCase{"Box240fps", 1.0f / 240, false},
                                           FloorCase{"Box300fps", 1.0f / 300, false},
                                           FloorCase{"Mesh15fps", 1.0f / 15, true},
                                           FloorCase{"Mesh60fps", 1.0f / 60, true},
                                           FloorCase{"Mesh240fps", 1.0f / 240, true}),
                         [](const ::testing::TestParamInfo<FloorCase>& info) { return info.param.name; });

namespace {

// Frame time of 1/120 s for the movement tests below.
constexpr float kJumpFrameTime = 1.0f / 120;

class PlayerMoves : public BehaviourWorld {
protected:
    // Drops from 2.0 and settles for 1 s before each test measures anything.
    void standOnFloor() {
        buildRig(glm::vec3(0.0f, 2.0f, 0.0f));
        addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
        startLevel();
        run(1.0f, kJumpFrameTime);
    }

    // Height gained and seconds until the top, from the take-off frame on.
    struct Apex {
        float height;
        float time;
    };
    // Holds Space and lets go after releaseAfter seconds. A value above the loop's 2 s keeps it
    // held throughout, and it is let go after the loop.
    Apex jump(float releaseAfter) {
        const float restY = playerPosition().y;
        hold(GLFW_KEY_SPACE);
        Apex apex{0.0f, 0.0f};
        float t = 0.0f;
        bool released = false;
        // 240 frames at 1/120 s is 2 s, enough for the rise and the fall.
        for (int i = 0; i < 240; ++i) {
            if (!released && t >= releaseAfter) {
                letGo(GLFW_KEY_SPACE);
                released = true;
            }
            step(kJumpFrameTime);
            t += kJumpFrameTime;
            const float h = playerPosition().y - restY;
            // Keeps the first frame at the greatest height, and the time measured from the press.
            if (h > apex.height) apex = {h, t};
        }
        if (!released) letGo(GLFW_KEY_SPACE);
        return apex;
    }

    // Returns the displacement over the walk plus one extra frame.
    glm::vec3 walkFor(float seconds, std::initializer_list<int> keys) {
        const glm::vec3 before = playerPosition();
        for (int key : keys) hold(key);
        run(seconds, kJumpFrameTime);
        for (int key : keys) letGo(key);
        // One frame after the keys are let go, so any motion still carried on is counted in the
        // result.
        step(kJumpFrameTime);
        return playerPosition() - before;
    }
};

}  // namespace

TEST_F(PlayerMoves, AFullJumpPeaksAtThreeUnitsAfterAboutPointSixFiveSeconds) {
    standOnFloor();
    const Apex apex = jump(10.0f);
    // About 3 units high, reached after about 0.65 s.
    EXPECT_NEAR(apex.height, 3.0f, 0.1f);
    EXPECT_NEAR(apex.time, 0.65f, 0.04f);
    run(2.0f, kJumpFrameTime);
    EXPECT_NEAR(playerPosition().y, kRestHeight, kRestTolerance) << "lands again";
}

TEST_F(PlayerMoves, LettingSpaceGoEarlyGivesALowerJump) {
    standOnFloor();
    const Apex full = jump(10.0f);
    // Lands and settles before the second jump.
    run(2.0f, kJumpFrameTime);
    // Space let go after 0.15 s, early in the rise.
    const Apex low = jump(0.15f);
    EXPECT_LT(low.height, full.height - 0.5f);
    EXPECT_GT(low.height, 0.5f);
}

TEST_F(PlayerMoves, SpaceInTheAirDoesNotJump) {
    standOnFloor();
    hold(GLFW_KEY_SPACE);
    step(kJumpFrameTime);
    letGo(GLFW_KEY_SPACE);
    // 0.3 s after the take-off the player is still rising.
    run(0.3f, kJumpFrameTime);
    const float risingSpeed = rig.controller->velocity.y;
    press(GLFW_KEY_SPACE);
    step(kJumpFrameTime);
    // A second press in the air gives no new upward speed, and gravity keeps lowering it.
    EXPECT_LT(rig.controller->velocity.y, risingSpeed);
}

TEST_F(PlayerMoves, OpposingKeysActAsTheLaterOneOfEachPair) {
    standOnFloor();
    // At the start heading (yaw -90) W walks along -z, S along +z, A along -x, D along +x.
    const glm::vec3 ws = walkFor(1.0f, {GLFW_KEY_W, GLFW_KEY_S});
    // S was pressed after W, so it wins: +z, 5 units in 1 s.
    EXPECT_NEAR(ws.z, 5.0f, 0.1f);
    EXPECT_NEAR(ws.x, 0.0f, 1e-3f);
    const glm::vec3 ad = walkFor(1.0f, {GLFW_KEY_A, GLFW_KEY_D});
    // D wins over A: +x at the same speed.
    EXPECT_NEAR(ad.x, 5.0f, 0.1f);
    EXPECT_NEAR(ad.z, 0.0f, 1e-3f);
}

TEST_F(PlayerMoves, ADiagonalMovesAtMoveSpeed) {
    standOnFloor();
    const glm::vec3 moved = walkFor(1.0f, {GLFW_KEY_W, GLFW_KEY_D});
    // The diagonal is scaled to move speed, not added up: the length is 5, not 5·√2 ≈ 7.07.
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 5.0f, 0.1f);
    // x = -z: each component is about 3.54.
    EXPECT_NEAR(moved.x, -moved.z, 0.01f);
    EXPECT_NEAR(moved.y, 0.0f, 0.01f);
}

TEST_F(PlayerMoves, WalkingOffALedgeStartsTheFallAtVerticalSpeedZero) {
    buildRig(glm::vec3(0.0f, 3.2f, 0.0f));
    // The start at 3.2 is just above the ledge's top at 3. The player settles with its centre at
    // 4.
    addBox("ledge", glm::vec3(0, 1.5f, 0), glm::vec3(4, 3, 4));  // top at 3, edge at z = -2
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
    startLevel();
    run(1.0f, kJumpFrameTime);
    rig.controller->velocity.y = -6.0f;  // left over from the landing, as in the game

    hold(GLFW_KEY_W);
    bool airborne = false;
    for (int i = 0; i < 240 && !airborne; ++i) {
        step(kJumpFrameTime);
        // groundContacts <= 0 means the ground sensor reports no contact.
        airborne = rig.groundCheck->groundContacts <= 0;
    }
    ASSERT_TRUE(airborne);
    // The sensor's exit arrives after the player's update; the controller sees it one frame later.
    step(kJumpFrameTime);
    // Exactly zero: the leftover -6 from the landing is dropped when the fall begins.
    EXPECT_EQ(rig.controller->velocity.y, 0.0f);
    step(kJumpFrameTime);
    // Gravity acts from the next frame on.
    EXPECT_LT(rig.controller->velocity.y, 0.0f);
    letGo(GLFW_KEY_W);
    run(2.0f, kJumpFrameTime);
    // Falls down to the lower floor and rests there.
    EXPECT_NEAR(playerPosition().y, kRestHeight, kRestTolerance);
}

namespace {

struct StepCase {
    const char* name;
    float height;
    // Whether the player is expected to end up on top of the step.
    bool climbs;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class PlayerAtAStep : public PlayerMoves, public ::testing::WithParamInterface<StepCase> {};

}  // namespace

TEST_P(PlayerAtAStep, ClimbsStepsUpToTheStepHeightOnly) {
    const float h = GetParam().height;
    buildRig(glm::vec3(0.0f, 1.2f, 0.0f));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
    // Box 20 deep, with its top at height h. The start at z = 0 is 2 units from its face.
    addBox("step", glm::vec3(0, h * 0.5f, -12.0f), glm::vec3(6, h, 20));  // front face at z = -2
    startLevel();
    run(1.0f, kJumpFrameTime);
    // 1.5 s at 5 units/s is 7.5 units, enough to reach the step and go well past its face.
    walkFor(1.5f, {GLFW_KEY_W});
    run(0.5f, kJumpFrameTime);
    if (GetParam().climbs) {
        EXPECT_LT(playerPosition().z, -3.0f);
        EXPECT_NEAR(playerPosition().y, h + kRestHeight, kRestTolerance);
    } else {
        // Stopped against the face: -2 + 0.5 radius gives -1.5.
        EXPECT_NEAR(playerPosition().z, -1.5f, 0.05f) << "stopped at the step's face";
        EXPECT_NEAR(playerPosition().y, kRestHeight, kRestTolerance);
    }
}

// 0.34 must still be climbed and 0.5 must not, so the step height lies between them.
INSTANTIATE_TEST_SUITE_P(Heights, PlayerAtAStep,
                         ::testing::Values(StepCase{"Low", 0.1f, true}, StepCase{"Stair", 0.3f, true},
                                           StepCase{"JustBelowStepHeight", 0.34f, true},
                                           StepCase{"KneeHigh", 0.5f, false}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST_F(PlayerMoves, SlidesAlongAWallWhenWalkingIntoItAtAnAngle) {
    buildRig(glm::vec3(0.0f, 1.2f, 0.0f));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
    // Wall 40 units long, so the sideways slide never reaches its end.
    addBox("wall", glm::vec3(0, 1.5f, -1.0f), glm::vec3(40, 3, 0.5f));  // face at z = -0.75
    startLevel();
    run(1.0f, kJumpFrameTime);
    const glm::vec3 moved = walkFor(1.0f, {GLFW_KEY_W, GLFW_KEY_D});
    // Pressed against the wall, the sideways part of the diagonal goes on.
    EXPECT_NEAR(playerPosition().z, -0.25f, 0.03f);
    // Free diagonal walking would give about 3.54 in x. More than 3.3 means little was lost
    // against the wall.
    EXPECT_GT(moved.x, 3.3f);
    EXPECT_NEAR(playerPosition().y, kRestHeight, kRestTolerance);
}

TEST_F(PlayerMoves, WalksDownStairsWithoutLeavingTheGround) {
    buildRig(glm::vec3(0.0f, 2.5f, 0.0f));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
    // Three steps down along -z: tops at 0.9, 0.6, 0.3.
    for (int i = 0; i < 3; ++i) {
        // Tops at 0.9, 0.6 and 0.3. Each box is centred at half its top, so it stands on the
        // floor.
        const float top = 0.9f - 0.3f * i;
        // Two-unit-deep steps along -z with centres 1, -1 and -3, spanning z 2 down to -4.
        addBox("stair", glm::vec3(0, top * 0.5f, 1.0f - 2.0f * i), glm::vec3(6, top, 2));
    }
    startLevel();
    run(1.0f, kJumpFrameTime);
    ASSERT_NEAR(playerPosition().y, 0.9f + kRestHeight, kRestTolerance);
    hold(GLFW_KEY_W);
    int airborneFrames = 0;
    // 180 frames is 1.5 s, 7.5 units: past the last stair at z = -4 and onto the floor.
    for (int i = 0; i < 180; ++i) {
        step(kJumpFrameTime);
        // Counts every frame in which the sensor lost the ground, even briefly.
        airborneFrames += rig.groundCheck->groundContacts <= 0;
    }
    letGo(GLFW_KEY_W);
    EXPECT_EQ(airborneFrames, 0);
    EXPECT_NEAR(playerPosition().y, kRestHeight, kRestTolerance);
}

TEST_F(PlayerMoves, RespawnsWithRAtTheSpawnPointWithoutVerticalSpeed) {
    buildRig(glm::vec3(1.0f, 1.2f, 2.0f));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
    startLevel();
    run(1.0f, kJumpFrameTime);
    // Fall off into the void far away.
    rig.controller->moveTo(glm::vec3(100, 50, 100));
    run(1.0f, kJumpFrameTime);
    // One second into the fall, the downward speed is well past 5.
    ASSERT_LT(rig.controller->velocity.y, -5.0f);
    press(GLFW_KEY_R);
    step(kJumpFrameTime);
    // The fall starts again from rest: one frame of gravity at most.
    EXPECT_LE(rig.controller->velocity.y, 0.0f);
    // Bounded below by one frame of gravity: the speed never exceeds gravity · dt after the
    // respawn.
    EXPECT_GE(rig.controller->velocity.y, rig.controller->gravity * kJumpFrameTime - 1e-4f);
    EXPECT_NEAR(playerPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(playerPosition().z, 2.0f, 1e-4f);
    EXPECT_NEAR(playerPosition().y, 1.2f, 0.01f);
}

// The player waits out the first frames of a level (their times carry the start-up),
// a whole second at 5 fps. A jump pressed meanwhile is taken when the player wakes:
// held on, a full jump; let go again before, the short one.
TEST(PlayerStartUp, AJumpPressedWhileThePlayerWaitsIsTakenWhenItWakes) {
    struct Case {
        const char* name;
        float frameTime;
        bool heldOn;
        float lowest, highest;  // the jump's height
    };
    // The last two numbers bound the jump's height: a held jump about 3, a tap lower.
    const Case cases[] = {{"HeldAt5", 0.2f, true, 2.8f, 3.2f},
                          {"TappedAt5", 0.2f, false, 0.3f, 2.4f},
                          {"HeldAt30", 1.0f / 30, true, 2.8f, 3.2f}};
    for (const Case& c : cases) {
        // A local fixture driven by hand: SetUp and TearDown are called explicitly, and TestBody
        // is empty because no TEST_F runs it.
        struct World : BehaviourWorld {
            void TestBody() override {}
            float jumpHeight(const Case& c) {
                SetUp();
                buildRig(glm::vec3(0.0f, kRestHeight, 0.0f));
                addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
                startLevel();
                step(c.frameTime);
                // Space goes down in the second frame, while the player still waits.
                hold(GLFW_KEY_SPACE);  // in the second frame
                step(c.frameTime);
                if (!c.heldOn) letGo(GLFW_KEY_SPACE);
                float highest = 0.0f;
                // 2.5 s of frames after the press, covering the whole jump.
                for (float t = 0.0f; t < 2.5f; t += c.frameTime) {
                    step(c.frameTime);
                    highest = std::max(highest, playerPosition().y - kRestHeight);
                }
                letGo(GLFW_KEY_SPACE);
                TearDown();
                return highest;
            }
        } world;
        const float height = world.jumpHeight(c);
        EXPECT_GT(height, c.lowest) << c.name;
        EXPECT_LT(height, c.highest) << c.name;
    }
}

namespace {

// The player with a game controller: the pad's state is what the reader hands on each frame.
class PlayerWithAPad : public PlayerMoves {
protected:
    // The pad state lives in the Input singleton, so it persists from one test to the next.
    PadState& pad() { return Input::getInstance().pad; }
    void TearDown() override {
        // Resets the pad before the base teardown, so a connected pad with A held cannot leak into
        // later tests.
        pad() = PadState();
        PlayerMoves::TearDown();
    }
    // Height gained over two seconds with A held from the start, the pad pulled out after `unplugAfter`.
    float jumpHeight(float unplugAfter) {
        const float restY = playerPosition().y;
        pad() = PadState();
        pad().connected = true;
        pad().buttons[GLFW_GAMEPAD_BUTTON_A] = 1;
        // Stick pushed fully forward: -1 on the left Y axis, the same direction as W.
        pad().axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1.0f;
        float highest = 0.0f;
        for (float t = 0.0f; t < 2.0f; t += kJumpFrameTime) {
            // A default PadState stands for a disconnected pad, with no buttons and no axes.
            if (t >= unplugAfter) pad() = PadState();
            step(kJumpFrameTime);
            highest = std::max(highest, playerPosition().y - restY);
        }
        return highest;
    }
};

}  // namespace

TEST_F(PlayerWithAPad, PulledOutMidJumpTheJumpEndsShortAndTheWalkStops) {
    standOnFloor();
    // 10 s is past the 2 s loop, so the pad stays plugged in throughout: the full jump.
    const float full = jumpHeight(10.0f);
    pad() = PadState();
    run(2.0f, kJumpFrameTime);
    // Pulled out 0.15 s in, which must act like letting go of A.
    const float unplugged = jumpHeight(0.15f);
    EXPECT_NEAR(full, 3.0f, 0.1f) << "A held: the full jump";
    EXPECT_LT(unplugged, full - 0.5f) << "a pad pulled out lets go of A";
    const glm::vec3 before = playerPosition();
    run(1.0f, kJumpFrameTime);
    // No walk remains once the stick's input has gone with the pad.
    EXPECT_LT(glm::length(glm::vec2(playerPosition().x - before.x, playerPosition().z - before.z)), 0.01f)
        << "no walk left behind";
}

TEST_F(PlayerWithAPad, APartlyTiltedStickWalksSlowerAndNeverFasterThanTheKeys) {
    standOnFloor();
    const glm::vec3 keys = walkFor(0.5f, {GLFW_KEY_W});
    struct Tilt {
        float x, y;
        float shareOfKeys;
    };
    // dead zone 0.15, linear: 0.575 is half way past it
    for (const Tilt tilt : {Tilt{0.0f, -1.0f, 1.0f}, Tilt{0.0f, -0.575f, 0.5f}, Tilt{1.0f, -1.0f, 1.0f},
                            Tilt{0.1f, 0.0f, 0.0f}}) {
        pad() = PadState();
        pad().connected = true;
        pad().axes[GLFW_GAMEPAD_AXIS_LEFT_X] = tilt.x;
        pad().axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = tilt.y;
        const glm::vec3 before = playerPosition();
        run(0.5f, kJumpFrameTime);
        pad() = PadState();
        // One more frame with the pad cleared, matching walkFor's extra frame so the two distances
        // compare.
        step(kJumpFrameTime);
        const glm::vec3 moved = playerPosition() - before;
        EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), tilt.shareOfKeys * glm::length(glm::vec2(keys.x, keys.z)),
                    0.05f)
            << tilt.x << ", " << tilt.y;
    }
}
