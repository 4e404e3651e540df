// The function-key commands: one per frame in table order, with their exact messages.
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/run/KeyboardCommands.h"
#include "behaviours/Sound.h"
#include "core/Config.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "platform/DocumentOpener.h"
#include "render/FramePipeline.h"
#include "world_helpers.h"

namespace {

// One parameter row holds the keys pressed in each simulated frame and the info lines the commands
// must log across all those frames.
struct CommandCase {
    const char* name;
    std::vector<std::vector<int>> frames;  // keys pressed in each frame
    std::vector<std::string> lines;        // info lines logged, in order
};
// Failure messages and test lists show the case by name, not as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class KeyboardCommands : public ::testing::TestWithParam<CommandCase> {
protected:
    // The commands toggle global state, so every setting they touch starts from a known value. The
    // F5 case expects "mipmap off" first, and that holds only when mipmapMode starts at 2.
    void SetUp() override {
        GameState& state = GameState::getInstance();
        state.wireframe = false;
        state.mipmapMode = 2;
        state.frustumCulling = true;
        state.bilinearFiltering = true;
        state.normalMapping = true;
        renderMode = 0;
        soundMuted = false;
        Config::getInstance().printFPS_in_console = false;
        Input::getInstance().clearEdges();
    }
    // Turns off what a case may leave on (mute, music, render mode, wireframe, culling) and clears
    // any pending edge, so other tests start from defaults.
    void TearDown() override {
        soundMuted = false;
        stopMusic();
        renderMode = 0;
        GameState::getInstance().wireframe = false;
        GameState::getInstance().frustumCulling = true;
        Input::getInstance().clearEdges();
    }
};

}  // namespace

// Each frame presses its keys, runs the commands once, releases the keys and clears edges, as the
// game loop does between frames. Only lines starting with "info|" are compared, with that prefix
// cut off.
TEST_P(KeyboardCommands, LogTheExactMessagesOneCommandPerFrame) {
    worldtest::LogCapture log;
    for (const auto& keys : GetParam().frames) {
        for (int key : keys) Input::getInstance().applyAction(key, GLFW_PRESS);
        runKeyboardCommands();
        for (int key : keys) Input::getInstance().applyAction(key, GLFW_RELEASE);
        Input::getInstance().clearEdges();
    }
    std::vector<std::string> info;
    for (const auto& line : log.lines()) {
        if (line.rfind("info|", 0) == 0) info.push_back(line.substr(5));
    }
    EXPECT_EQ(info, GetParam().lines);
}

// F3AndF8InOneFrame logs only the wireframe line, so one command acts per frame and F3 comes first
// in table order. In F2F4F6F8, F4 appears twice and switches sampling to nearest and back to
// bilinear.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardCommands,
    ::testing::Values(
        CommandCase{"F5ThreeTimes",
                    {{GLFW_KEY_F5}, {GLFW_KEY_F5}, {GLFW_KEY_F5}},
                    {"mipmap off", "mipmap nearest neighbor", "mipmap linear"}},
        CommandCase{"F7ThreeTimes",
                    {{GLFW_KEY_F7}, {GLFW_KEY_F7}, {GLFW_KEY_F7}},
                    {"ssao disabled", "ssao only", "ssao enabled"}},
        CommandCase{"F3AndF8InOneFrame", {{GLFW_KEY_F3, GLFW_KEY_F8}}, {"wireframe enabled"}},
        CommandCase{"MTwice", {{GLFW_KEY_M}, {GLFW_KEY_M}}, {"sound muted", "sound unmuted"}},
        CommandCase{"F2F4F6F8",
                    {{GLFW_KEY_F2}, {GLFW_KEY_F4}, {GLFW_KEY_F6}, {GLFW_KEY_F8}, {GLFW_KEY_F4}},
                    {"print fps in console on", "nearest neighbor texture sampling enabled", "normal maps disabled",
                     "View frustum-culling off", "bilinear texture sampling enabled"}},
        CommandCase{"HeldKeyActsOnce", {{GLFW_KEY_F3}, {}, {}}, {"wireframe enabled"}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

// Checks the flag itself rather than the message. stopMusic leaves no music running for later
// tests, as TearDown does for the parameterised cases.
TEST(KeyboardCommandsState, MuteSwitchesTheFlagBothWays) {
    soundMuted = false;
    Input::getInstance().clearEdges();
    Input::getInstance().applyAction(GLFW_KEY_M, GLFW_PRESS);
    runKeyboardCommands();
    Input::getInstance().clearEdges();
    EXPECT_TRUE(soundMuted);
    Input::getInstance().applyAction(GLFW_KEY_M, GLFW_PRESS);
    runKeyboardCommands();
    Input::getInstance().clearEdges();
    EXPECT_FALSE(soundMuted);
    stopMusic();
}
