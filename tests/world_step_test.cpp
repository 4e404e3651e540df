// The per-frame physics update: frozen first frames, the variable step and
// the F11 switch of the debug lines.
#include <gtest/gtest.h>

#include "world_helpers.h"

namespace {

using worldtest::kF11;
using worldtest::PhysicsWorldTest;

class WorldStep : public PhysicsWorldTest {};

TEST_F(WorldStep, FirstTwoFramesMoveNothingWhateverTheDeltaTime) {
    GameObject* box = makeBox("crate", {0, 10, 0}, {1, 1, 1}, 1.0f);
    const glm::mat4 start = box->transform->modelMatrix;
    for (float delta : {0.5f, 3.0f}) {
        runFrame(delta);
        EXPECT_EQ(box->transform->modelMatrix, start) << "frame " << GameState::getInstance().frameCount;
        EXPECT_EQ(box->rigidBody->getLinearVelocity(), btVector3(0, 0, 0));
    }
    runFrame(0.5f);
    EXPECT_LT(box->transform->position().y, 10.0f);
}

TEST_F(WorldStep, OneStepOfExactlyTheFrameTimeIsTaken) {
    GameObject* box = makeBox("crate", {0, 10, 0}, {1, 1, 1}, 1.0f);
    GameState::getInstance().frameCount = 2;
    // Far longer than the fixed step and than any sub-step limit would allow.
    runFrame(0.5f);
    // Semi-implicit Euler: v = g * dt, then x += v * dt.
    EXPECT_NEAR(box->rigidBody->getLinearVelocity().y(), -9.81f * 0.5f, 1e-4f);
    EXPECT_NEAR(box->transform->position().y, 10.0f - 9.81f * 0.25f, 1e-4f);
}

TEST_F(WorldStep, ZeroDeltaTimeTakesNoStep) {
    GameObject* box = makeBox("crate", {0, 10, 0}, {1, 1, 1}, 1.0f);
    GameState::getInstance().frameCount = 2;
    runFrame(0.0f);
    EXPECT_EQ(box->rigidBody->getLinearVelocity(), btVector3(0, 0, 0));
    EXPECT_FLOAT_EQ(box->transform->position().y, 10.0f);
}

TEST_F(WorldStep, F11IsIgnoredInTheFirstTwoFrames) {
    for (int frame = 1; frame <= 2; ++frame) {
        Input::getInstance().pressed[kF11] = 1;
        runFrame();
        EXPECT_FALSE(Physics::getInstance().debugDraw) << "frame " << frame;
    }
}

TEST_F(WorldStep, F11TogglesOncePerPressFromTheThirdFrame) {
    Input& input = Input::getInstance();
    Physics& physics = Physics::getInstance();
    runFrame();
    runFrame();

    // Frame 3: key goes down; frames 4 and 5: held (down, no new press); frame 6: pressed again.
    const struct {
        bool pressed;
        bool debugDrawAfter;
    } frames[] = {{true, true}, {false, true}, {false, true}, {true, false}, {true, true}};
    for (const auto& f : frames) {
        input.down[kF11] = 1;
        input.pressed[kF11] = f.pressed ? 1 : 0;
        runFrame();
        EXPECT_EQ(physics.debugDraw, f.debugDrawAfter) << "frame " << GameState::getInstance().frameCount;
    }
}

}  // namespace
