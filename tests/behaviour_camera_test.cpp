// Mouse look, the frozen first sample and the F10 hand-over between the cameras.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "behaviours/UpdateModuleCamera.h"
#include "behaviours/UpdateModulePlayerCamera.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"

using behaviourtest::BehaviourWorld;

namespace {

constexpr float kFrame = 1.0f / 60;

class Cameras : public BehaviourWorld {
protected:
    // The rig's free camera goes first in the list, as in the game.
    void buildWithFreeCamera() {
        freeCamera = new UpdateModuleCamera(glm::vec3(0, 0, 6), glm::vec3(0, 1, 0), -90.0f, 0.0f);
        GameObject* camera =
            createGameObject("camera", glm::vec3(0), 0, 0, 0, glm::vec3(0), nullptr, freeCamera, nullptr, 0, -1, -1);
        buildRig(glm::vec3(0, 1.5f, 0));
        list.insert(list.begin(), camera);
        addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
        startLevel();
    }
    UpdateModuleCamera* freeCamera = nullptr;
};

}  // namespace

TEST_F(Cameras, PitchStopsAtEightyNine) {
    buildWithFreeCamera();
    moveCursor(1, 1);
    step(kFrame);  // the first sample is the reference
    moveCursor(1, -100000);
    step(kFrame);
    EXPECT_EQ(rig.camera->pitch, 89.0f);
    moveCursor(1, 100000);
    step(kFrame);
    EXPECT_EQ(rig.camera->pitch, -89.0f);
    EXPECT_GT(std::abs(rig.camera->front.y), 0.99f);
}

TEST_F(Cameras, MouseLookTurnsBySensitivityDegreesPerPixel) {
    buildWithFreeCamera();
    moveCursor(1, 1);
    step(kFrame);
    moveCursor(101, 1);
    step(kFrame);
    EXPECT_NEAR(rig.camera->yaw, -90.0f + 100 * 0.15f, 1e-3f);
    EXPECT_NEAR(rig.camera->cursorDeltaX, 15.0f, 1e-4f);
}

TEST_F(Cameras, BeforeTheCursorIsReportedTheViewIsDrawnUnturned) {
    buildWithFreeCamera();
    run(0.5f, kFrame);
    EXPECT_NE(GameState::getInstance().view, glm::mat4(1.0f)) << "the player camera writes the view";
    EXPECT_EQ(rig.camera->yaw, -90.0f);
    EXPECT_EQ(rig.camera->pitch, 0.0f);
    EXPECT_TRUE(rig.camera->firstMouse);

    // The free camera flies meanwhile, looking where it was built to.
    press(GLFW_KEY_F10);
    step(kFrame);
    ASSERT_TRUE(freeCamera->active);
    hold(GLFW_KEY_W);
    run(1.0f, kFrame);
    letGo(GLFW_KEY_W);
    EXPECT_NEAR(freeCamera->position.z, 6.0f - 3.0f, 0.1f);
    EXPECT_EQ(freeCamera->yaw, -90.0f);
}

// A player starts a level with the pointer anywhere in the window and touches the
// mouse whenever they like: the first report only says where the pointer rests, and
// the view turns by the moves after it (0.15 degrees per pixel), not by the position.
struct FirstMove {
    const char* name;
    int frame;  // frame of the first cursor report
    int x, y;   // where the pointer rests
};
void PrintTo(const FirstMove& m, std::ostream* os) { *os << m.name; }

class FirstMouseMove : public Cameras, public ::testing::WithParamInterface<FirstMove> {};

TEST_P(FirstMouseMove, TurnsTheViewByTheMoveNotByWhereThePointerRests) {
    const FirstMove& m = GetParam();
    buildWithFreeCamera();
    run(m.frame * kFrame, kFrame);
    moveCursor(m.x, m.y);
    step(kFrame);
    EXPECT_EQ(rig.camera->yaw, -90.0f) << "the first report turned the view";
    EXPECT_EQ(rig.camera->pitch, 0.0f);
    moveCursor(m.x + 1, m.y);
    step(kFrame);
    EXPECT_NEAR(rig.camera->yaw, -90.0f + 0.15f, 1e-4f);
    moveCursor(m.x + 1, m.y + 2);
    step(kFrame);
    EXPECT_NEAR(rig.camera->pitch, -0.3f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Pointer, FirstMouseMove,
                         ::testing::Values(FirstMove{"AtFrame0InTheMiddle", 0, 640, 360},
                                           FirstMove{"AtFrame0AtTheOrigin", 0, 0, 0},
                                           FirstMove{"AtFrame1AtOneOne", 1, 1, 1},
                                           FirstMove{"AtFrame30BottomRight", 30, 1279, 719},
                                           FirstMove{"AtFrame200TopRight", 200, 1200, 3},
                                           FirstMove{"AtFrame90OutsideTheWindow", 90, -40, 900}),
                         [](const ::testing::TestParamInfo<FirstMove>& info) { return info.param.name; });

// F10 hands the mouse over: the pointer moved on while the other camera looked, and
// the camera taking over measures from where the pointer is when it takes over.
TEST_F(Cameras, TheCameraTakingOverAfterF10TurnsOnlyByLaterMoves) {
    buildWithFreeCamera();
    moveCursor(100, 100);
    step(kFrame);
    moveCursor(400, 250);  // the player camera turns by this
    step(kFrame);
    press(GLFW_KEY_F10);
    moveCursor(900, 600);
    step(kFrame);
    ASSERT_TRUE(freeCamera->active);
    EXPECT_EQ(freeCamera->yaw, -90.0f);
    EXPECT_EQ(freeCamera->pitch, 0.0f);
    moveCursor(910, 600);
    step(kFrame);
    EXPECT_NEAR(freeCamera->yaw, -90.0f + 1.5f, 1e-4f);

    const float playerYaw = rig.camera->yaw;
    const float playerPitch = rig.camera->pitch;
    press(GLFW_KEY_F10);
    moveCursor(20, 700);
    step(kFrame);
    ASSERT_TRUE(rig.camera->active);
    EXPECT_EQ(rig.camera->yaw, playerYaw);
    EXPECT_EQ(rig.camera->pitch, playerPitch);
    moveCursor(20, 690);
    step(kFrame);
    EXPECT_NEAR(rig.camera->pitch, playerPitch + 1.5f, 1e-4f);
}

TEST_F(Cameras, ShiftTriplesTheFreeCameraSpeed) {
    buildWithFreeCamera();
    press(GLFW_KEY_F10);
    step(kFrame);
    hold(GLFW_KEY_LEFT_SHIFT);
    hold(GLFW_KEY_E);
    run(1.0f, kFrame);
    EXPECT_NEAR(freeCamera->position.y, 9.0f, 0.05f);
}

TEST_F(Cameras, F10TwicePutsThePlayerAtTheFreeCamerasEye) {
    buildWithFreeCamera();
    run(0.5f, kFrame);
    press(GLFW_KEY_F10);
    step(kFrame);
    EXPECT_TRUE(freeCamera->active);
    EXPECT_FALSE(rig.camera->active);

    hold(GLFW_KEY_E);
    run(1.0f, kFrame);  // up 3 units
    letGo(GLFW_KEY_E);
    step(kFrame);
    const glm::vec3 eye = freeCamera->position;
    ASSERT_NEAR(eye.y, 3.0f, 0.1f);

    press(GLFW_KEY_F10);
    step(kFrame);
    EXPECT_FALSE(freeCamera->active);
    EXPECT_TRUE(rig.camera->active);
    EXPECT_LT(glm::distance(playerPosition(), eye), 0.05f);
    EXPECT_LE(rig.controller->velocity.y, 0.0f);
    EXPECT_GT(rig.controller->velocity.y, -0.5f) << "starts falling from rest";
}
