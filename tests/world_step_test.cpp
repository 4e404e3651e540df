// The per-frame physics update: frozen first frames, the variable step and
// the F11 switch of the debug lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "world/StepListener.h"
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

TEST_F(WorldStep, ASixtiethOfASecondIsExactlyOneStep) {
    GameObject* box = makeBox("crate", {0, 10, 0}, {1, 1, 1}, 1.0f);
    GameState::getInstance().frameCount = 2;
    const float frame = 1.0f / 60.0f;
    runFrame(frame);
    // Semi-implicit Euler: v = g * dt, then x += v * dt.
    EXPECT_NEAR(box->rigidBody->getLinearVelocity().y(), -9.81f * frame, 1e-6f);
    EXPECT_NEAR(box->transform->position().y, 10.0f - 9.81f * frame * frame, 1e-6f);
}

TEST_F(WorldStep, ALongFrameIsSteppedInEqualStepsOfAtMostASixtiethOfASecond) {
    struct Case {
        float frame;
        int steps;
    };
    // A frame a little over 1/60 s (real-clock jitter) is still one step.
    const Case cases[] = {{1.0f / 300, 1}, {1.0f / 59, 1}, {1.0f / 30, 2}, {0.1f, 6}, {0.15f, 9}, {0.5f, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(Physics::stepsFor(c.frame), c.steps);
    }
    GameObject* box = makeBox("crate", {0, 10, 0}, {1, 1, 1}, 1.0f);
    GameState::getInstance().frameCount = 2;
    runFrame(0.5f);
    // Thirty Euler steps of 1/60 s: the same fall as thirty frames at 60 fps.
    const float h = 0.5f / 30;
    EXPECT_NEAR(box->rigidBody->getLinearVelocity().y(), -9.81f * 0.5f, 1e-4f);
    EXPECT_NEAR(box->transform->position().y, 10.0f - 9.81f * h * h * 30 * 31 / 2, 1e-4f);
}

// A machine whose world step takes longer than 1/60 s (here 25 ms, by a listener that
// waits in every step) and a game on the real clock, drawing in 5 ms: a long frame
// must not take more steps than it has time for, or every frame is longer than the last
// (1/60 s, then 2 steps of 25 ms, 3, 5, 8, ... up to 120 steps, three seconds a frame).
TEST_F(WorldStep, AStepSlowerThanASixtiethOfASecondDoesNotMakeFramesEverLonger) {
    struct SlowStep : StepListener {
        void beforeWorldStep(float) override { std::this_thread::sleep_for(std::chrono::milliseconds(25)); }
    } slow;
    makeBox("crate", {0, 10, 0}, {1, 1, 1}, 1.0f);
    Physics::getInstance().addStepListener(&slow);
    GameState::getInstance().frameCount = 2;
    constexpr float kDrawing = 0.005f;
    float frame = 1.0f / 60;
    float longest = 0.0f;
    std::printf("slow-step frames (s):");
    for (int i = 0; i < 25; ++i) {
        const auto start = std::chrono::steady_clock::now();
        runFrame(frame);
        frame = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count() + kDrawing;
        std::printf(" %.3f", frame);
        longest = std::max(longest, frame);
        ASSERT_LT(frame, 1.0f) << "frame " << i << ": the frames grow";
    }
    std::printf("\n");
    EXPECT_LT(longest, 0.5f);
    EXPECT_EQ(Physics::getInstance().stepsThisFrame(frame), 1);
}

// The sandbox's crates: a stack of three beside a stack of two, on a floor.
class CrateStacks : public PhysicsWorldTest, public ::testing::WithParamInterface<float> {};

TEST_P(CrateStacks, StandStillAtEveryFrameTime) {
    const float frame = GetParam();
    makeBox("floor", {0, -0.5f, 0}, {40, 1, 40}, 0.0f);
    std::vector<GameObject*> crates;
    const glm::vec3 places[] = {{-8, 0.5f, 2}, {-8, 1.5f, 2}, {-8, 2.5f, 2}, {-9, 0.5f, 2}, {-9, 1.5f, 2}};
    for (const glm::vec3& p : places) crates.push_back(makeBox("crate", p, {1, 1, 1}, 1.0f));
    const int frames = static_cast<int>(10.0f / frame + 0.5f);
    for (int i = 0; i < frames; ++i) runFrame(frame);
    for (size_t i = 0; i < crates.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(glm::distance(crates[i]->transform->position(), places[i]), 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CrateStacks,
                         ::testing::Values(1.0f / 300, 1.0f / 60, 1.0f / 15, 1.0f / 10, 0.15f, 1.0f / 5, 0.5f));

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
