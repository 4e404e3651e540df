// The player pressed against a wall moves along it as in open space: a jump
// rises frame by frame as it would without the wall, a walk along the wall
// keeps its full speed, a diagonal slides at the part of the speed along the
// wall. Also when a walk ended closer to the wall than the usual gap, or a
// teleport left the capsule partly inside it.
#include <cmath>
#include <tuple>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "behaviours/UpdateModulePlayerController.h"
#include "support/BehaviourWorld.h"

using behaviourtest::BehaviourWorld;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kCapsuleRadius = 0.5f;
constexpr float kRestHeight = 1.01f;  // capsule centre above the floor, gap included
constexpr float kWallFace = -30.0f;   // the wall's face looks along +z, W walks into it
constexpr float kFramesChecked = 30;  // a full jump peaks after about 39 frames
constexpr float kMoveTolerance = 1e-3f;

struct WallGap {
    const char* name;
    float gap;  // between capsule and wall face at the start; below 0 the capsule is inside the wall
};
// Failure messages and test lists show the gap by name, not as raw bytes.
void PrintTo(const WallGap& g, std::ostream* os) { *os << g.name; }

// Below a thousandth Bullet's sweeps report every touching surface as hit at once,
// with a normal whose rounding decides whether the move goes into it.
const WallGap kGaps[] = {{"UsualGap", 0.01f},        {"Touching", 0.0f},
                         {"TenthOfAThousandth", 1e-4f}, {"HalfAThousandth", 5e-4f},
                         {"JustUnderAThousandth", 9e-4f}, {"InsideTheWall", -0.05f}};

// Places along the wall: whether rounding stops a sweep depends on where it starts.
const float kAlongTheWall[] = {0.0327f, 0.4027f, 0.7727f, 1.1427f, 1.5127f};

class PlayerAgainstAWall : public BehaviourWorld,
                           public ::testing::WithParamInterface<std::tuple<WallGap, float>> {
protected:
    // The plaza and ledge of the third level: a floor meeting a 4.5 high wall.
    void standAtTheWall() {
        const WallGap& g = std::get<0>(GetParam());
        const float x = std::get<1>(GetParam());
        buildRig(glm::vec3(x, 1.2f, kWallFace + kCapsuleRadius + g.gap));
        addBox("plaza", glm::vec3(0, -1.5f, -25.25f), glm::vec3(8, 3, 9.5f));
        addBox("ledge", glm::vec3(0, 0.75f, -35.0f), glm::vec3(8, 7.5f, 10));
        startLevel();
        run(1.0f, kFrame);
        ASSERT_NEAR(playerPosition().y, kRestHeight, 0.005f);
    }

    void expectOutOfTheWall() {
        EXPECT_GE(playerPosition().z, kWallFace + kCapsuleRadius - kMoveTolerance) << "inside the wall";
        EXPECT_LE(playerPosition().z, kWallFace + kCapsuleRadius + 0.02f) << "left the wall";
    }

    // Frame by frame, x must grow by speed x frame time.
    void expectWalkAlongTheWall(float speed) {
        for (int i = 0; i < kFramesChecked; ++i) {
            const float before = playerPosition().x;
            step(kFrame);
            ASSERT_NEAR(playerPosition().x - before, speed * kFrame, kMoveTolerance) << "frame " << i;
            ASSERT_NEAR(playerPosition().y, kRestHeight, 0.005f) << "frame " << i;
            expectOutOfTheWall();
        }
    }
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<WallGap, float>>& info) {
    return std::string(std::get<0>(info.param).name) + "At" + std::to_string(info.index % 5);
}

}  // namespace

TEST_P(PlayerAgainstAWall, AJumpWithWHeldRisesAsInOpenSpace) {
    standAtTheWall();
    const float gravity = -2.0f * rig.controller->jumpHeight / (rig.controller->timeToApex * rig.controller->timeToApex);
    const float takeOff = -gravity * rig.controller->timeToApex;
    hold(GLFW_KEY_W);
    hold(GLFW_KEY_SPACE);
    for (int i = 0; i < kFramesChecked; ++i) {
        const float before = playerPosition().y;
        step(kFrame);
        // Space stays down: the rise loses gravity x frame time each frame.
        const float expected = (takeOff + gravity * kFrame * i) * kFrame;
        ASSERT_NEAR(playerPosition().y - before, expected, kMoveTolerance) << "frame " << i;
        expectOutOfTheWall();
    }
    letGo(GLFW_KEY_SPACE);
    letGo(GLFW_KEY_W);
}

TEST_P(PlayerAgainstAWall, WalkingAlongTheWallKeepsFullSpeed) {
    standAtTheWall();
    hold(GLFW_KEY_D);
    expectWalkAlongTheWall(rig.controller->moveSpeed);
    letGo(GLFW_KEY_D);
}

TEST_P(PlayerAgainstAWall, WalkingDiagonallyIntoTheWallSlidesAtTheSpeedAlongIt) {
    standAtTheWall();
    hold(GLFW_KEY_W);
    hold(GLFW_KEY_D);
    expectWalkAlongTheWall(rig.controller->moveSpeed * std::sqrt(0.5f));
    letGo(GLFW_KEY_D);
    letGo(GLFW_KEY_W);
}

INSTANTIATE_TEST_SUITE_P(GapsAndPlaces, PlayerAgainstAWall,
                         ::testing::Combine(::testing::ValuesIn(kGaps), ::testing::ValuesIn(kAlongTheWall)),
                         caseName);

// The second level's far floor: the ball rolled against a low wall and the teleport
// put the player 0.76 above it, so the capsule's round bottom overlaps the wall's top edge.
TEST_F(BehaviourWorld, AfterATeleportIntoALowWallsEdgeThePlayerWalksAlongItAtFullSpeed) {
    buildRig(glm::vec3(0.3f, 3.0f, -40.0f));
    addBox("far floor", glm::vec3(0, -2.75f, -44.0f), glm::vec3(8, 2.5f, 16));
    addBox("low wall", glm::vec3(0, -1.2f, -44.3f), glm::vec3(8, 0.6f, 0.6f));  // face z -44, top y -0.9
    startLevel();
    run(1.0f, kFrame);
    rig.controller->moveTo(glm::vec3(0.3f, -0.49f, -43.66f));
    rig.controller->velocity.y = 0.0f;

    hold(GLFW_KEY_D);
    step(kFrame);
    for (int i = 0; i < kFramesChecked; ++i) {
        const glm::vec3 before = playerPosition();
        step(kFrame);
        ASSERT_NEAR(playerPosition().x - before.x, rig.controller->moveSpeed * kFrame, kMoveTolerance) << "frame " << i;
    }
    letGo(GLFW_KEY_D);
    // Out of the wall: the capsule's bottom sphere (centre 0.5 below the origin) clears the top edge.
    const glm::vec3 p = playerPosition();
    const float toEdge = std::hypot(p.z - (-44.0f), (p.y - 0.5f) - (-0.9f));
    EXPECT_GE(toEdge, kCapsuleRadius - kMoveTolerance);
    EXPECT_NEAR(p.y, -1.5f + kRestHeight, 0.02f);
}

// Walking diagonally into a corner: the two walls hold the player, who stays put
// instead of being pushed back and forth between them.
TEST_F(BehaviourWorld, PressedIntoACornerThePlayerStandsStill) {
    buildRig(glm::vec3(0.0f, 1.2f, 0.0f));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
    addBox("back wall", glm::vec3(0, 1.5f, -2.0f), glm::vec3(10, 3, 1));  // face z -1.5
    addBox("side wall", glm::vec3(2.0f, 1.5f, 0), glm::vec3(1, 3, 10));   // face x 1.5
    startLevel();
    run(1.0f, kFrame);
    hold(GLFW_KEY_W);
    hold(GLFW_KEY_D);
    run(1.0f, kFrame);
    const glm::vec3 settled = playerPosition();
    EXPECT_NEAR(settled.x, 1.5f - kCapsuleRadius, 0.02f);
    EXPECT_NEAR(settled.z, -1.5f + kCapsuleRadius, 0.02f);
    for (int i = 0; i < 120; ++i) {
        step(kFrame);
        ASSERT_NEAR(playerPosition().x, settled.x, 1e-4f) << "frame " << i;
        ASSERT_NEAR(playerPosition().z, settled.z, 1e-4f) << "frame " << i;
        ASSERT_NEAR(playerPosition().y, kRestHeight, 1e-3f) << "frame " << i;
    }
    letGo(GLFW_KEY_D);
    letGo(GLFW_KEY_W);
}
