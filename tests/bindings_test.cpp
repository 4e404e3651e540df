// Rebinding as a player meets it in the settings file and in play: the "bind_" lines (names
// typed in any case, pad buttons after "pad:"), a bad line that keeps the default with one
// warning, a swap that leaves no action without its control, the lines the game writes that
// read back the same, and the actions and prompts that follow the bindings.
#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "core/Actions.h"
#include "core/BindingText.h"
#include "core/Config.h"
#include "core/ControlPrompts.h"
#include "core/Input.h"
#include "core/SettingsText.h"
#include "support/LogCapture.h"

namespace {

// Config, Actions and Input are singletons that every test shares. They are reset before and after
// each test so no binding, held key or pad state carries over.
class BindingsTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Config::getInstance().resetToDefaults();
        Actions::getInstance().reset();
        Input& input = Input::getInstance();
        input.clearEdges();
        for (auto& down : input.down) down = 0;
        input.pad = PadState();
    }
    static std::string value(const char* key) { return Config::getInstance().valueText(key); }
};

// One settings line, how many warnings it must add, and the text of both bindings after it.
struct LineCase {
    const char* line;
    int warnings;
    const char* jump;     // bind_jump afterwards
    const char* respawn;  // bind_respawn afterwards
};

// Jump and respawn are checked together so that a swap shows on both. A line naming only pad
// buttons replaces only jump's pad part. A line with one bad name, such as J with pad:Q, is
// refused whole. Keys and buttons the game reserves, such as Escape, F5, 3, P, pad:Start and
// pad:B, are refused too.
TEST_F(BindingsTest, ALineBindsWhatItNamesAndABadOneKeepsTheDefaultWithOneWarning) {
    const LineCase cases[] = {
        {"bind_jump = J", 0, "J, pad:A", "R, pad:Y"},
        {"bind_jump = j ,  PAD:x", 0, "J, pad:X", "R, pad:Y"},
        {"bind_jump = left_shift, Space", 0, "Left Shift, Space, pad:A", "R, pad:Y"},
        {"bind_jump = pad:LB", 0, "Space, pad:LB", "R, pad:Y"},  // the keys stay as they were
        // another action's control: swapped, nobody is left without one
        {"bind_jump = R", 0, "R, pad:A", "Space, pad:Y"},
        {"bind_jump = pad:Y", 0, "Space, pad:Y", "R, pad:A"},
        // refused: the default stays, one warning
        {"bind_jump = Spcae", 1, "Space, pad:A", "R, pad:Y"},
        {"bind_jump = J, pad:Q", 1, "Space, pad:A", "R, pad:Y"},
        {"bind_jmup = J", 1, "Space, pad:A", "R, pad:Y"},
        {"bind_jump =", 1, "Space, pad:A", "R, pad:Y"},
        {"bind_jump = pad:", 1, "Space, pad:A", "R, pad:Y"},
        {"bind_quit = Q", 1, "Space, pad:A", "R, pad:Y"},
        // keys and buttons with a meaning of their own
        {"bind_jump = Escape", 1, "Space, pad:A", "R, pad:Y"},
        {"bind_jump = F5", 1, "Space, pad:A", "R, pad:Y"},
        {"bind_jump = 3", 1, "Space, pad:A", "R, pad:Y"},
        {"bind_jump = P", 1, "Space, pad:A", "R, pad:Y"},
        {"bind_jump = pad:Start", 1, "Space, pad:A", "R, pad:Y"},
        {"bind_jump = pad:B", 1, "Space, pad:A", "R, pad:Y"},
    };
    for (const LineCase& c : cases) {
        // Each case starts from the defaults, so the warning count is measured as the difference
        // from before the line.
        reset();
        LogCapture log;
        Config& config = Config::getInstance();
        const int before = config.warningCount();
        config.parseLine(c.line);
        EXPECT_EQ(config.warningCount() - before, c.warnings) << c.line << "\n" << log.text();
        EXPECT_EQ(value("bind_jump"), c.jump) << c.line;
        EXPECT_EQ(value("bind_respawn"), c.respawn) << c.line;
        if (c.warnings) EXPECT_TRUE(log.contains("bind_")) << c.line << ": the warning names the line\n" << log.text();
    }
    // A misspelt key gets a suggestion naming the nearest real key.
    reset();
    LogCapture log;
    Config::getInstance().parseLine("bind_jmup = J");
    EXPECT_TRUE(log.contains("did you mean bind_jump?")) << log.text();
}

TEST_F(BindingsTest, TheDefaultsAreTheShippedControls) {
    EXPECT_EQ(value("bind_walk_forward"), "W, pad:D-pad up");
    EXPECT_EQ(value("bind_jump"), "Space, pad:A");
    EXPECT_EQ(value("bind_throw"), "Left mouse, pad:RT");
    EXPECT_EQ(value("bind_grab"), "Right mouse, pad:LT, pad:RB");
    EXPECT_EQ(value("bind_respawn"), "R, pad:Y");
}

// Together these lines cover keypad keys, arrows, mouse buttons among the keys, and a key with no
// name, written as "key 161". The game's own settings text, a comment line included, must parse
// back with no warning and give identical values.
TEST_F(BindingsTest, TheLinesTheGameWritesReadBackTheSame) {
    Config& config = Config::getInstance();
    for (const char* line : {"bind_jump = Keypad Enter, pad:LS", "bind_walk_forward = Up", "bind_walk_back = Down",
                             "bind_grab = Middle mouse, pad:X", "bind_throw = Right Ctrl, Left mouse", "bind_respawn = key 161"})
        config.parseLine(line);
    EXPECT_EQ(config.warningCount(), 0);
    std::vector<std::pair<std::string, std::string>> lines;
    for (const std::string& key : Config::keys())
        if (key.rfind("bind_", 0) == 0) lines.emplace_back(key, config.valueText(key));
    const std::string written = withSettings("# mine\n", lines);
    Config::getInstance().resetToDefaults();
    size_t start = 0;
    while (start < written.size()) {
        const size_t end = written.find('\n', start);
        config.parseLine(written.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(config.warningCount(), 0) << written;
    for (const auto& [key, text] : lines) EXPECT_EQ(config.valueText(key), text) << written;
    // Respawn was given only keys, so it keeps its default pad button.
    EXPECT_EQ(config.valueText("bind_respawn"), "key 161, pad:Y");
}

// Binding Space and R to jump would take respawn's only key, so the bind is refused with nothing
// changed. Taking RB instead gives grab jump's old pad button A in its place. The changed mask
// carries one bit per action touched, Jump and Grab here, and resetDevice(Pad) returns the same
// mask when it restores them.
TEST_F(BindingsTest, ASwapNeverLeavesAnActionWithoutAKey) {
    Bindings bindings;
    InputList jumpAndRespawnKeys;
    jumpAndRespawnKeys.add(GLFW_KEY_SPACE);
    jumpAndRespawnKeys.add(GLFW_KEY_R);
    // Respawn's only key taken with nothing given up in its place: refused, nothing changed.
    EXPECT_FALSE(bindings.bind(Action::Jump, BindDevice::Keys, jumpAndRespawnKeys));
    EXPECT_EQ(bindingValueText(bindings, Action::Respawn), "R, pad:Y");
    EXPECT_EQ(bindingValueText(bindings, Action::Jump), "Space, pad:A");
    // Grab's second pad button moves to jump; grab keeps its first.
    InputList rb;
    rb.add(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER);
    uint32_t changed = 0;
    EXPECT_TRUE(bindings.bind(Action::Jump, BindDevice::Pad, rb, &changed));
    EXPECT_EQ(bindingValueText(bindings, Action::Grab), "Right mouse, pad:LT, pad:A");
    EXPECT_EQ(changed, (1u << static_cast<int>(Action::Jump)) | (1u << static_cast<int>(Action::Grab)));
    EXPECT_EQ(bindings.resetDevice(BindDevice::Pad), changed);
    EXPECT_EQ(bindingValueText(bindings, Action::Grab), "Right mouse, pad:LT, pad:RB");
}

TEST_F(BindingsTest, TheActionsAndPromptsFollowTheBindings) {
    Config& config = Config::getInstance();
    config.parseLine("bind_jump = J, pad:X");
    config.parseLine("bind_walk_forward = Up");
    config.parseLine("bind_walk_left = Left");
    config.parseLine("bind_grab = E");
    Input& input = Input::getInstance();
    Actions& actions = Actions::getInstance();
    // One frame is a press and update, a read of Jump, then a release and update and clearEdges.
    // Nothing stays held into the next call.
    const auto frame = [&](int key, int padButton) {
        if (key >= 0) input.applyAction(key, GLFW_PRESS);
        input.pad.connected = true;
        if (padButton >= 0) input.pad.buttons[padButton] = 1;
        actions.update(input, 1.0f / 60.0f);
        const bool jumped = actions.pressed(Action::Jump);
        if (key >= 0) input.applyAction(key, GLFW_RELEASE);
        if (padButton >= 0) input.pad.buttons[padButton] = 0;
        actions.update(input, 1.0f / 60.0f);
        input.clearEdges();
        return jumped;
    };
    EXPECT_TRUE(frame(GLFW_KEY_J, -1));
    // Space and pad A no longer jump, because the line replaced both the keys and the pad part of
    // jump.
    EXPECT_FALSE(frame(GLFW_KEY_SPACE, -1));
    EXPECT_TRUE(frame(-1, GLFW_GAMEPAD_BUTTON_X));
    EXPECT_FALSE(frame(-1, GLFW_GAMEPAD_BUTTON_A));
    // {walk} fills in all four walking controls: forward and left rebound to Up and Left, back and
    // right still S and D. On the pad, respawn's prompt is marked as held.
    EXPECT_EQ(fillPrompts("{jump} to jump, {grab} to grab, {walk} to walk", InputDevice::KeyboardAndMouse),
              "J to jump, E to grab, Up Left S D to walk");
    EXPECT_EQ(fillPrompts("{jump}, then {respawn}", InputDevice::Pad), "X, then Y (held)");
}

}  // namespace
