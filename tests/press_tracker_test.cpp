// "Pressed this frame", the one rule of every reader of presses: a table of frames per case
// (press, hold, release, both in one frame, a press taken by a menu, across a pause), and
// the level's actions across a pause with the keyboard and with a pad.
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "core/Actions.h"
#include "core/Config.h"
#include "core/Input.h"
#include "core/PressTracker.h"

namespace {

// One frame of a case: what the device shows, and what the reader must see.
struct Frame {
    bool down;
    const char* events;  // "p" a press event, "r" a release event, "pr" both; "" none
    bool away;           // the reader is away (the level paused)
    bool claim;          // a menu took the press before the reader reads (as the pause menu does)
    const char* seen;    // "P" pressed, "R" released, "PR" both, "" neither
};

struct TrackerCase {
    const char* name;
    std::vector<Frame> frames;
};

std::string seenText(const PressTracker& tracker) {
    return std::string(tracker.pressed(0) ? "P" : "") + (tracker.released(0) ? "R" : "");
}

}  // namespace

TEST(PressTracker, PressHoldReleaseAndPausesAsATable) {
    const TrackerCase cases[] = {
        {"a press, held, let go", {{false, "", false, false, ""}, {true, "", false, false, "P"},
                                   {true, "", false, false, ""}, {true, "", false, false, ""},
                                   {false, "", false, false, "R"}, {false, "", false, false, ""}}},
        {"pressed and let go between two readings (key events)",
         {{false, "", false, false, ""}, {false, "pr", false, false, "PR"}, {false, "", false, false, ""}}},
        {"let go and pressed again between two readings",
         {{true, "p", false, false, "P"}, {true, "rp", false, false, "PR"}, {true, "", false, false, ""}}},
        {"a press a menu took: no press; its release counts",
         {{false, "", false, false, ""}, {true, "", false, true, ""}, {true, "", false, false, ""},
          {false, "", false, false, "R"}, {true, "", false, false, "P"}}},
        {"held into a pause and let go during it: released on the first frame back",
         {{true, "p", false, false, "P"}, {true, "", true, false, ""}, {false, "r", true, false, ""},
          {false, "", true, false, ""}, {false, "", false, false, "R"}, {false, "", false, false, ""}}},
        {"held through a whole pause: no news",
         {{true, "p", false, false, "P"}, {true, "", true, false, ""}, {true, "", true, false, ""},
          {true, "", false, false, ""}, {false, "r", false, false, "R"}}},
        {"pressed for the menu during a pause and held past it: neither press nor release",
         {{false, "", false, false, ""}, {false, "", true, false, ""}, {true, "p", true, false, ""},
          {true, "", false, false, ""}, {false, "r", false, false, ""}, {true, "p", false, false, "P"}}},
        {"let go and pressed again during a pause: the release only",
         {{true, "p", false, false, "P"}, {true, "", true, false, ""}, {false, "r", true, false, ""},
          {true, "p", true, false, ""}, {true, "", false, false, "R"}, {false, "r", false, false, ""}}},
        {"pressed and let go within a pause: nothing",
         {{false, "", true, false, ""}, {false, "pr", true, false, ""}, {false, "", false, false, ""}}},
    };
    for (const TrackerCase& c : cases) {
        PressTracker tracker;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            const Frame& frame = c.frames[f];
            const std::string events = frame.events;
            tracker.beginFrame(frame.away);
            if (frame.claim) tracker.claim(0);
            tracker.read(0, frame.down, events.find('p') != std::string::npos, events.find('r') != std::string::npos);
            EXPECT_EQ(seenText(tracker), frame.seen) << c.name << ", frame " << f;
            EXPECT_EQ(tracker.down(0), frame.down) << c.name << ", frame " << f;
        }
    }
}

TEST(PressTracker, APadReadsItsStickPushesAndAnUnpluggedPadLetsGo) {
    PadPresses presses;
    PadState pad;
    pad.connected = true;
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -0.4f;  // not yet half way up
    presses.read(pad);
    EXPECT_FALSE(presses.pressed(padinput::kStickUp));
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -0.6f;
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 0.2f;
    presses.read(pad);
    EXPECT_TRUE(presses.pressed(padinput::kStickUp));
    EXPECT_TRUE(presses.pressed(padinput::kRightTrigger));
    presses.read(PadState());
    EXPECT_TRUE(presses.released(padinput::kStickUp));
    EXPECT_TRUE(presses.released(padinput::kRightTrigger));
}

namespace {

// The level's actions frame by frame, paused or not, with the keyboard or a pad's A.
class ActionsAcrossAPause : public ::testing::Test {
protected:
    void SetUp() override {
        Actions::getInstance().reset();
        Input& input = Input::getInstance();
        input.clearEdges();
        for (auto& flag : input.down) flag = 0;
        input.pad = PadState();
    }
    void TearDown() override {
        SetUp();
        Config::getInstance().resetToDefaults();
    }
    const Actions& frame(bool paused) {
        Input& input = Input::getInstance();
        Actions::getInstance().update(input, paused ? 0.0f : 1.0f / 60.0f, paused);
        input.clearEdges();
        return Actions::getInstance();
    }
    void jumpKey(int action) { keyCallback(nullptr, GLFW_KEY_SPACE, 0, action, 0); }
    void padA(bool down) {
        Input::getInstance().pad.connected = true;
        Input::getInstance().pad.buttons[GLFW_GAMEPAD_BUTTON_A] = down;
    }
};

}  // namespace

TEST_F(ActionsAcrossAPause, AJumpLetGoDuringThePauseIsReleasedOnTheFirstFrameBack) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keyboard");
        SetUp();
        const auto press = [&](bool down) { pad ? padA(down) : jumpKey(down ? GLFW_PRESS : GLFW_RELEASE); };
        frame(false);
        press(true);
        EXPECT_TRUE(frame(false).pressed(Action::Jump));
        frame(true);  // paused, still held
        press(false);
        frame(true);  // let go while paused: nothing acts on it now
        frame(true);
        const Actions& back = frame(false);
        EXPECT_TRUE(back.released(Action::Jump)) << "the release reaches the level on its first frame back";
        EXPECT_FALSE(back.down(Action::Jump));
        EXPECT_FALSE(frame(false).released(Action::Jump)) << "once";
    }
}

TEST_F(ActionsAcrossAPause, APressThatDroveTheMenuNeverReachesTheLevel) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keyboard");
        SetUp();
        const auto press = [&](bool down) { pad ? padA(down) : jumpKey(down ? GLFW_PRESS : GLFW_RELEASE); };
        frame(false);
        frame(true);
        press(true);  // Space or A chooses Resume
        EXPECT_FALSE(frame(true).pressed(Action::Jump));
        EXPECT_FALSE(frame(false).pressed(Action::Jump)) << "held into the first frame back";
        press(false);
        EXPECT_FALSE(frame(false).released(Action::Jump));
        press(true);
        EXPECT_TRUE(frame(false).pressed(Action::Jump)) << "the next press is the level's";
    }
}
