/*
 * Tests the Input singleton's per-frame key state by calling the GLFW callbacks directly with a
 * null window. down holds whether a key is held now, while pressed and released hold edges that
 * last until clearEdges. The singleton outlives each test, so the fixture clears edges and down
 * flags before every case.
 */
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "core/Input.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    // Input is one shared instance, so without this reset a key left down or an edge left set by
    // one test would carry into the next.
    void SetUp() override {
        Input& input = Input::getInstance();
        input.clearEdges();
        for (auto& flag : input.down) flag = 0;
    }
};

}  // namespace

// A press and a release arrive between two frames. down ends at 0, yet both edges stay set, so a
// tap shorter than a frame is still seen, and one clearEdges removes both.
TEST_F(InputTest, PressAndReleaseInOnePollLeaveBothEdgesForOneFrame) {
    Input& input = Input::getInstance();
    keyCallback(nullptr, GLFW_KEY_W, 0, GLFW_PRESS, 0);
    keyCallback(nullptr, GLFW_KEY_W, 0, GLFW_RELEASE, 0);
    EXPECT_EQ(input.down[GLFW_KEY_W], 0);
    EXPECT_EQ(input.pressed[GLFW_KEY_W], 1);
    EXPECT_EQ(input.released[GLFW_KEY_W], 1);
    input.clearEdges();
    EXPECT_EQ(input.pressed[GLFW_KEY_W], 0);
    EXPECT_EQ(input.released[GLFW_KEY_W], 0);
}

// The clearEdges after the press stands for the end of the first frame. The repeat event that
// follows keeps down at 1 and sets no new pressed edge.
TEST_F(InputTest, AHeldKeyIsPressedOnlyInItsFirstFrameAndRepeatsChangeNothing) {
    Input& input = Input::getInstance();
    keyCallback(nullptr, GLFW_KEY_SPACE, 0, GLFW_PRESS, 0);
    input.clearEdges();
    keyCallback(nullptr, GLFW_KEY_SPACE, 0, GLFW_REPEAT, 0);
    EXPECT_EQ(input.down[GLFW_KEY_SPACE], 1);
    EXPECT_EQ(input.pressed[GLFW_KEY_SPACE], 0);
}

// Key -1, key 1024 and mouse button -3 must not touch the arrays. The loop checks that every slot
// stays clear and prints the slot index on failure.
TEST_F(InputTest, UnknownKeysAndOutOfRangeCodesAreIgnored) {
    Input& input = Input::getInstance();
    keyCallback(nullptr, -1, 0, GLFW_PRESS, 0);
    keyCallback(nullptr, 1024, 0, GLFW_PRESS, 0);
    mouseButtonCallback(nullptr, -3, GLFW_PRESS, 0);
    for (int i = 0; i < Input::kSlots; ++i) ASSERT_EQ(input.pressed[i], 0) << i;
}

// A mouse button is stored at its own GLFW number in the same arrays as keys, so the right button
// (1) shows in slot 1.
TEST_F(InputTest, MouseButtonsShareTheArraysWithKeys) {
    Input& input = Input::getInstance();
    mouseButtonCallback(nullptr, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
    EXPECT_EQ(input.down[1], 1);
    EXPECT_EQ(input.pressed[1], 1);
}

// 10.9 becomes 10 and -3.7 becomes -3, not -4, so the conversion goes toward zero rather than
// down.
TEST_F(InputTest, CursorPositionsAreTruncatedTowardZero) {
    cursorPositionCallback(nullptr, 10.9, -3.7);
    EXPECT_EQ(Input::getInstance().cursorX, 10);
    EXPECT_EQ(Input::getInstance().cursorY, -3);
}
