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
    void moveCursor(int x, int y) {
        Input::getInstance().cursorX = x;
        Input::getInstance().cursorY = y;
    }
    UpdateModuleCamera* freeCamera = nullptr;
};

}  // namespace

TEST_F(Cameras, PitchStopsAtEightyNine) {
    buildWithFreeCamera();
    step(kFrame);  // first sample at (1, 1)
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
    step(kFrame);
    moveCursor(101, 1);
    step(kFrame);
    EXPECT_NEAR(rig.camera->yaw, -90.0f + 100 * 0.15f, 1e-3f);
    EXPECT_NEAR(rig.camera->cursorDeltaX, 15.0f, 1e-4f);
}

TEST_F(Cameras, ACursorAtTheOriginBeforeTheFirstSampleFreezesTheView) {
    buildWithFreeCamera();
    moveCursor(0, 0);
    run(0.5f, kFrame);
    EXPECT_EQ(GameState::getInstance().view, glm::mat4(1.0f)) << "no view written";
    EXPECT_TRUE(rig.camera->firstMouse);

    // The free camera still flies meanwhile, only its view stays.
    press(GLFW_KEY_F10);
    step(kFrame);
    ASSERT_TRUE(freeCamera->active);
    hold(GLFW_KEY_W);
    run(1.0f, kFrame);
    letGo(GLFW_KEY_W);
    EXPECT_NEAR(freeCamera->position.z, 6.0f - 3.0f, 0.1f);
    EXPECT_EQ(GameState::getInstance().view, glm::mat4(1.0f));

    moveCursor(5, 5);
    step(kFrame);
    EXPECT_NE(GameState::getInstance().view, glm::mat4(1.0f));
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
