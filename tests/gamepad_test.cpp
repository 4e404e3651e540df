// The game controller as the player meets it: the stick's dead zone and curve, the
// buttons that act at once and those that must be held, the look that turns the same
// angle per second at every frame rate, a pad pulled out mid-jump, and mapping lines
// GLFW refuses.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "behaviours/MouseLook.h"
#include "core/Actions.h"
#include "core/Config.h"
#include "core/ControllerFilter.h"
#include "core/Input.h"
#include "core/PadChoice.h"
#include "core/StickShaping.h"
#include "platform/Gamepads.h"
#include "support/LogCapture.h"

namespace {

struct StickCase {
    const char* name;
    glm::vec2 raw;
    float deadZone, exponent;
    glm::vec2 expected;
};

const StickCase kStickCases[] = {
    {"at rest", {0.0f, 0.0f}, 0.15f, 2.0f, {0.0f, 0.0f}},
    {"drift inside the zone", {0.1f, -0.1f}, 0.15f, 2.0f, {0.0f, 0.0f}},
    {"on the zone's edge", {0.15f, 0.0f}, 0.15f, 2.0f, {0.0f, 0.0f}},
    // rises from 0 just past the edge, not from the zone's 0.15
    {"just past the edge", {0.16f, 0.0f}, 0.15f, 2.0f, {0.000138f, 0.0f}},
    {"half way past the zone, squared", {0.575f, 0.0f}, 0.15f, 2.0f, {0.25f, 0.0f}},
    {"half way past the zone, linear", {0.0f, -0.575f}, 0.15f, 1.0f, {0.0f, -0.5f}},
    {"full tilt", {-1.0f, 0.0f}, 0.15f, 2.0f, {-1.0f, 0.0f}},
    // radial: a diagonal below the zone on each axis but past it in length turns
    {"diagonal, each axis inside", {0.12f, 0.12f}, 0.15f, 1.0f, {0.016396f, 0.016396f}},
    // a square stick's corner reads 1.41 long: never faster than full tilt
    {"corner", {1.0f, 1.0f}, 0.15f, 2.0f, {0.70711f, 0.70711f}},
    {"no dead zone", {0.5f, 0.0f}, 0.0f, 2.0f, {0.25f, 0.0f}},
    {"a broken reading", {NAN, 0.5f}, 0.15f, 2.0f, {0.0f, 0.0f}},
};

TEST(StickShaping, DeadZoneAndCurveAsATable) {
    for (const StickCase& c : kStickCases) {
        const glm::vec2 shaped = shapeStick(c.raw, c.deadZone, c.exponent);
        EXPECT_NEAR(shaped.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(shaped.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_LE(std::hypot(shaped.x, shaped.y), 1.0f + 1e-6f) << c.name;
    }
}

// One frame of the pad, as the frame loop reads it.
class PadFrames : public ::testing::Test {
protected:
    void SetUp() override {
        Config::getInstance().resetToDefaults();
        Actions::getInstance().reset();
        Input& input = Input::getInstance();
        input.clearEdges();
        input.pad = PadState();
        input.pad.connected = true;
    }
    void TearDown() override {
        Input::getInstance().pad = PadState();
        Actions::getInstance().reset();
        Config::getInstance().resetToDefaults();
    }
    Actions& frame(float deltaTime) {
        Input& input = Input::getInstance();
        Actions::getInstance().update(input, deltaTime);
        input.clearEdges();
        return Actions::getInstance();
    }
    PadState& pad() { return Input::getInstance().pad; }
};

struct HoldCase {
    int button;
    Action action;
    float holdSeconds;
};

TEST_F(PadFrames, RespawnAndQuitHappenOnceAfterTheirHoldAtEveryFrameRate) {
    const HoldCase holds[] = {{GLFW_GAMEPAD_BUTTON_Y, Action::Respawn, 0.5f},
                              {GLFW_GAMEPAD_BUTTON_BACK, Action::Quit, 1.0f},
                              {GLFW_GAMEPAD_BUTTON_A, Action::Jump, 0.0f}};
    for (const HoldCase& hold : holds) {
        for (float dt : {0.1f, 1.0f / 60.0f, 1.0f / 144.0f, 0.0166667f}) {
            SetUp();
            pad().buttons[hold.button] = 1;
            int pressedAt = -1, presses = 0;
            const int frames = static_cast<int>(2.0f / dt);
            for (int f = 0; f < frames; ++f) {
                if (frame(dt).pressed(hold.action)) {
                    ++presses;
                    if (pressedAt < 0) pressedAt = f;
                }
            }
            EXPECT_EQ(presses, 1) << "button " << hold.button << " at " << dt;
            // pressed in frame 0, held for whole frames after it
            EXPECT_NEAR(pressedAt * dt, hold.holdSeconds, 1e-3f) << "button " << hold.button << " at " << dt;
            EXPECT_TRUE(Actions::getInstance().down(hold.action));
            pad().buttons[hold.button] = 0;
            EXPECT_TRUE(frame(dt).released(hold.action));
        }
    }
}

TEST_F(PadFrames, TheHoldTimesFollowTheirSettings) {
    const HoldCase holds[] = {{GLFW_GAMEPAD_BUTTON_Y, Action::Respawn, 1.5f}, {GLFW_GAMEPAD_BUTTON_BACK, Action::Quit, 0.5f}};
    for (const HoldCase& hold : holds) {
        for (float dt : {0.1f, 1.0f / 60.0f, 1.0f / 144.0f}) {
            SetUp();
            Config::getInstance().respawn_hold = 1.5f;
            Config::getInstance().quit_hold = 0.5f;
            pad().buttons[hold.button] = 1;
            int pressedAt = -1;
            for (int f = 0; f < static_cast<int>(2.0f / dt) && pressedAt < 0; ++f)
                if (frame(dt).pressed(hold.action)) pressedAt = f;
            EXPECT_NEAR(pressedAt * dt, hold.holdSeconds, 1e-3f) << "button " << hold.button << " at " << dt;
        }
    }
}

// respawn_double_press: two presses of Y, the second at most 0.6 s after the first, at every frame rate.
TEST_F(PadFrames, RespawnOnADoublePressInsteadOfAHold) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> presses;  // start and length, seconds
        int respawns;
    };
    const Case cases[] = {
        {"two taps 0.3 s apart", {{0.0f, 0.1f}, {0.3f, 0.1f}}, 1},
        {"two slow presses 0.55 s apart", {{0.0f, 0.3f}, {0.55f, 0.3f}}, 1},
        {"two taps 0.8 s apart", {{0.0f, 0.1f}, {0.8f, 0.1f}}, 0},
        {"one long hold", {{0.0f, 1.5f}}, 0},
        {"three taps: one pair", {{0.0f, 0.1f}, {0.3f, 0.1f}, {0.6f, 0.1f}}, 1},
    };
    for (const Case& c : cases) {
        for (float dt : {0.1f, 1.0f / 60.0f, 1.0f / 144.0f}) {
            SetUp();
            Config::getInstance().respawn_double_press = true;
            int respawns = 0;
            const int frames = static_cast<int>(2.0f / dt);
            for (int f = 0; f < frames; ++f) {
                const float t = static_cast<float>(f) * dt + 1e-4f;
                bool held = false;
                for (const auto& [start, length] : c.presses) held |= t >= start && t < start + length;
                pad().buttons[GLFW_GAMEPAD_BUTTON_Y] = held ? 1 : 0;
                respawns += frame(dt).pressed(Action::Respawn);
            }
            EXPECT_EQ(respawns, c.respawns) << c.name << " at " << dt;
        }
    }
}

TEST_F(PadFrames, LettingGoOfRespawnEarlyDoesNothing) {
    // held from frame 0 to frame 29: 29/60 s
    pad().buttons[GLFW_GAMEPAD_BUTTON_Y] = 1;
    for (int f = 0; f < 30; ++f) EXPECT_FALSE(frame(1.0f / 60.0f).pressed(Action::Respawn)) << f;
    pad().buttons[GLFW_GAMEPAD_BUTTON_Y] = 0;
    EXPECT_FALSE(frame(1.0f / 60.0f).pressed(Action::Respawn));
    EXPECT_FALSE(Actions::getInstance().released(Action::Respawn));
    // and the next hold counts from its own start
    pad().buttons[GLFW_GAMEPAD_BUTTON_Y] = 1;
    for (int f = 0; f < 30; ++f) EXPECT_FALSE(frame(1.0f / 60.0f).pressed(Action::Respawn)) << f;
    EXPECT_TRUE(frame(1.0f / 60.0f).pressed(Action::Respawn));
}

TEST_F(PadFrames, TriggersAndBumperActAsTheMouseButtons) {
    struct TriggerCase {
        int axis;  // -1: the right bumper
        float value;
        Action action;
        bool acts;
    };
    const TriggerCase cases[] = {
        {GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 1.0f, Action::Throw, true},
        {GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 0.1f, Action::Throw, true},   // past half way
        {GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, -0.5f, Action::Throw, false},  // a light touch
        {GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 1.0f, Action::Grab, true},
        {-1, 1.0f, Action::Grab, true},
    };
    for (const TriggerCase& c : cases) {
        SetUp();
        frame(1.0f / 60.0f);
        if (c.axis >= 0)
            pad().axes[c.axis] = c.value;
        else
            pad().buttons[GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER] = 1;
        EXPECT_EQ(frame(1.0f / 60.0f).pressed(c.action), c.acts) << c.axis << " " << c.value;
        EXPECT_FALSE(frame(1.0f / 60.0f).pressed(c.action)) << "one pull, one action";
    }
}

TEST_F(PadFrames, UnpluggedMidJumpLeavesNothingHeld) {
    pad().buttons[GLFW_GAMEPAD_BUTTON_A] = 1;
    pad().axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1.0f;
    pad().axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = 0.8f;
    pad().axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 1.0f;
    Actions& held = frame(1.0f / 60.0f);
    ASSERT_TRUE(held.down(Action::Jump));
    ASSERT_GT(held.walk.y, 0.9f);
    ASSERT_GT(held.look.x, 0.1f);
    // The system forgets an unplugged pad's state; what the reader hands on is "not connected".
    pad() = PadState();
    Actions& after = frame(1.0f / 60.0f);
    EXPECT_TRUE(after.released(Action::Jump)) << "the jump must end as if A were let go";
    EXPECT_TRUE(after.released(Action::Throw));
    EXPECT_FALSE(after.down(Action::Jump));
    EXPECT_EQ(after.walk, glm::vec2(0.0f));
    EXPECT_EQ(after.look, glm::vec2(0.0f));
    // plugged in again, it works at once
    pad().connected = true;
    pad().buttons[GLFW_GAMEPAD_BUTTON_A] = 1;
    EXPECT_TRUE(frame(1.0f / 60.0f).pressed(Action::Jump));
}

TEST_F(PadFrames, TheDeviceUsedLastIsTheCurrentOne) {
    Input& input = Input::getInstance();
    pad().buttons[GLFW_GAMEPAD_BUTTON_A] = 1;
    EXPECT_EQ(frame(1.0f / 60.0f).current, InputDevice::Pad);
    keyCallback(nullptr, GLFW_KEY_W, 0, GLFW_PRESS, 0);
    EXPECT_EQ(frame(1.0f / 60.0f).current, InputDevice::KeyboardAndMouse);
    // a held button is no new use
    EXPECT_EQ(frame(1.0f / 60.0f).current, InputDevice::KeyboardAndMouse);
    pad().axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = 0.5f;
    EXPECT_EQ(frame(1.0f / 60.0f).current, InputDevice::Pad);
    keyCallback(nullptr, GLFW_KEY_W, 0, GLFW_RELEASE, 0);
    std::memset(input.down, 0, sizeof input.down);
}

// Two pads on the desk; the player picks one up and plays, then the other. A normal push
// takes a tenth of a second to reach 0.8, so at a high frame rate it moves little between
// two frames: what counts is that it left its rest, the same at every frame rate.
TEST(PadChoice, ThePadUsedLastPlaysAtEveryFrameRate) {
    for (const double fps : {30.0, 60.0, 144.0, 240.0}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        PadState pads[2];
        pads[0].connected = pads[1].connected = true;
        PadChoice choice;
        choice.update(pads, 2);
        const int frames = static_cast<int>(std::ceil(0.1 * fps));
        // Move one axis of one pad from its rest to `to` over 0.1 s, then hold it; the
        // choice after the last frame.
        auto push = [&](int pad, int axis, float to) {
            const float from = pads[pad].axes[axis];
            int chosen = -1;
            for (int f = 1; f <= frames + 3; ++f) {
                pads[pad].axes[axis] = from + (to - from) * std::min(1.0f, static_cast<float>(f) / frames);
                chosen = choice.update(pads, 2);
            }
            return chosen;
        };
        auto press = [&](int pad, int button, bool down) {
            pads[pad].buttons[button] = down;
            return choice.update(pads, 2);
        };
        EXPECT_EQ(push(0, GLFW_GAMEPAD_AXIS_LEFT_Y, -0.8f), 0) << "the left stick walks";
        EXPECT_EQ(push(1, GLFW_GAMEPAD_AXIS_RIGHT_X, 0.6f), 1) << "the other pad's right stick looks";
        EXPECT_EQ(push(0, GLFW_GAMEPAD_AXIS_LEFT_Y, 0.0f), 1) << "letting a stick back to its rest is no use";
        EXPECT_EQ(push(0, GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 0.2f), 0) << "a trigger pulled to its middle";
        EXPECT_EQ(press(1, GLFW_GAMEPAD_BUTTON_A, true), 1);
        EXPECT_EQ(press(0, GLFW_GAMEPAD_BUTTON_X, true), 0);
        EXPECT_EQ(press(1, GLFW_GAMEPAD_BUTTON_A, false), 0) << "a button let go is no use";
        EXPECT_EQ(push(1, GLFW_GAMEPAD_AXIS_RIGHT_X, 0.15f), 0) << "a stick sagging back inside its rest zone";
        EXPECT_EQ(push(1, GLFW_GAMEPAD_AXIS_LEFT_X, 0.2f), 0) << "drift inside the rest zone";
        EXPECT_EQ(push(1, GLFW_GAMEPAD_AXIS_RIGHT_X, -0.9f), 1) << "a stick swung to the other side";
    }
}

// Frame times a player meets: steady at 10, 60 and 144 fps, and uneven.
std::vector<float> frameTimes(const char* kind) {
    std::vector<float> times;
    const std::string k = kind;
    float total = 0.0f;
    for (int i = 0; total < 2.0f - 1e-4f; ++i) {
        float dt = k == "10" ? 0.1f : k == "60" ? 1.0f / 60.0f : k == "144" ? 1.0f / 144.0f
                                                                           : (i % 3 == 0 ? 0.05f : 0.01f);
        if (total + dt > 2.0f) dt = 2.0f - total;
        times.push_back(dt);
        total += dt;
    }
    return times;
}

TEST_F(PadFrames, TheStickTurnsTheSameAnglePerSecondAtEveryFrameRate) {
    struct Tilt {
        glm::vec2 stick;
        float yawPerSecond, pitchPerSecond;  // degrees, with the default settings
    };
    const Tilt tilts[] = {
        {{1.0f, 0.0f}, 180.0f, 0.0f},
        {{-0.575f, 0.0f}, -45.0f, 0.0f},  // half way past the dead zone, squared: a quarter
        {{0.0f, -1.0f}, 0.0f, 120.0f},   // pushed away from the player: up
        {{0.1f, 0.0f}, 0.0f, 0.0f},      // inside the dead zone
    };
    for (const Tilt& tilt : tilts) {
        for (const char* rate : {"10", "60", "144", "uneven"}) {
            SetUp();
            pad().axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = tilt.stick.x;
            pad().axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = tilt.stick.y;
            float yaw = 0.0f, pitch = -60.0f;
            for (float dt : frameTimes(rate)) {
                const Actions& actions = frame(dt);
                applyStickLook(actions.look, 180.0f, 120.0f, dt, yaw, pitch);
            }
            EXPECT_NEAR(yaw, 2.0f * tilt.yawPerSecond, 0.01f) << rate << " fps";
            EXPECT_NEAR(pitch, std::min(-60.0f + 2.0f * tilt.pitchPerSecond, kMaxPitch), 0.01f) << rate << " fps";
        }
    }
}

TEST_F(PadFrames, InvertedStickLookTurnsTheOtherWay) {
    Config::getInstance().parseLine("stick_invert_y = true");
    pad().axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = -1.0f;
    EXPECT_LT(frame(0.1f).look.y, -0.99f);
}

TEST_F(PadFrames, TheStickNeverWalksFasterThanTheKeys) {
    pad().axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 1.0f;
    pad().axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1.0f;
    EXPECT_NEAR(glm::length(frame(0.1f).walk), 1.0f, 1e-5f);
    pad().axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.0f;
    pad().axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -0.575f;
    EXPECT_NEAR(frame(0.1f).walk.y, 0.5f, 1e-4f) << "half tilted, half speed, forward";
}

// GLFW checks mappings only once it runs; the tests run under a display server.
class Mappings : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glfwInit()) GTEST_SKIP() << "no display for GLFW";
    }
    void TearDown() override { glfwTerminate(); }
};

constexpr const char* kGoodMapping =
    "03000000de2800000112000001000000,Test Pad,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,leftx:a0,lefty:a1,"
    "rightx:a3,righty:a4,lefttrigger:a2,righttrigger:a5,platform:Linux,";

TEST_F(Mappings, ABadLineIsSkippedAndTheOthersStillLoad) {
    const std::string text = std::string("# a comment\n") + "not a mapping at all\n" + kGoodMapping + "\n" +
                             "zz-not-hex,Broken,a:b0,\n" + "0300000000000000000000000000000,Short GUID,a:b0,\n";
    EXPECT_EQ(platform::addGamepadMappings(text, "test mappings"), 3);
    EXPECT_EQ(platform::addGamepadMappings(kGoodMapping, "test mappings"), 0);
}

TEST_F(Mappings, ALineTooLongForTheWindowLibraryIsCountedAsRefused) {
    // The window library reads a line into 1,024 characters and drops a longer one unsaid.
    // The line is made long by a field it does not know, which it passes over (a long
    // name would be refused for its own sake).
    auto mappingOfLength = [](size_t length) {
        const std::string line = kGoodMapping;
        return line + std::string(length - line.size() - 4, 'u') + ":b9,";
    };
    struct Case {
        size_t length;
        int refused;
    } cases[] = {{1000, 0}, {1023, 0}, {1024, 1}, {1500, 1}, {5000, 1}};
    for (const Case& c : cases) {
        const std::string line = mappingOfLength(c.length);
        ASSERT_EQ(line.size(), c.length);
        LogCapture log;
        EXPECT_EQ(platform::addGamepadMappings("# long names\n" + line + "\n", "test mappings"), c.refused)
            << c.length << " characters";
        EXPECT_EQ(log.contains("test mappings line 2: not a usable controller mapping, skipped"), c.refused == 1)
            << log.text();
    }
}

TEST_F(Mappings, TheShippedDatabaseLoadsWithoutARefusedLine) {
    EXPECT_EQ(platform::startGamepads(std::string(RIFT_SOURCE_DIR) + "/data/controllers/gamecontrollerdb.txt"), 0);
}

}  // namespace

// A launcher that remaps a pad asks, through SDL's variables, that the physical pad be
// left alone; the game must not play it beside the remapped one.
TEST(ControllerFilter, TheVariablesLeaveOutThePadsTheyNameAsSdlDoes) {
    const std::uint16_t valve = 0x28de, steamVirtual = 0x11ff, sony = 0x054c, dualSense = 0x0ce6, xbox = 0x045e,
                        xbox360 = 0x028e;
    struct Case {
        const char* name;
        std::string ignore, except;
        std::uint16_t vendor, product;
        bool allowed;
    } cases[] = {
        {"no variable", "", "", sony, dualSense, true},
        {"the physical pad ignored", "0x054c/0x0ce6", "", sony, dualSense, false},
        {"the virtual pad beside it", "0x054c/0x0ce6", "", valve, steamVirtual, true},
        {"one of several, spaces and capitals", " 0x045E/0x028E , 0x054c/0x0ce6,", "", sony, dualSense, false},
        {"a line of a file", "0x045e/0x028e\n0x054c/0x0ce6\n", "", sony, dualSense, false},
        {"same vendor, another product", "0x054c/0x09cc", "", sony, dualSense, true},
        {"only the listed play", "", "0x28de/0x11ff", sony, dualSense, false},
        {"the listed one plays", "", "0x28de/0x11ff", valve, steamVirtual, true},
        {"the except list wins over the ignore list", "0x28de/0x11ff", "0x28de/0x11ff", valve, steamVirtual, true},
        {"no ids (XInput) with an except list", "", "0x28de/0x11ff", 0, 0, false},
        {"no ids (XInput) with an ignore list", "0x045e/0x028e", "", 0, 0, true},
        {"an unreadable list leaves everything in", "all of them", "", xbox, xbox360, true},
    };
    for (const Case& c : cases) {
        const ControllerFilter filter(c.ignore, c.except);
        EXPECT_EQ(filter.allows(c.vendor, c.product), c.allowed) << c.name;
    }
    const ControllerFilter mixed("0x054c/0x0ce6, nonsense, 0x12345/0x1, 0x045e", "");
    EXPECT_EQ(mixed.unreadableEntries(), (std::vector<std::string>{"nonsense", "0x12345/0x1", "0x045e"}));
    EXPECT_FALSE(mixed.allows(sony, dualSense));
}

TEST(ControllerFilter, TheIdsComeFromTheJoysticksGuid) {
    struct Case {
        const char* guid;
        std::uint16_t vendor, product;
    } cases[] = {
        {"030000004c050000e60c000000016800", 0x054c, 0x0ce6},  // USB, as the window library writes it on Linux
        {"03000000de280000ff11000001000000", 0x28de, 0x11ff},
        {"78696e70757401000000000000000000", 0, 0},            // "xinput": no ids
        {"not a guid", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ControllerFilter::idsOfGuid(c.guid), std::make_pair(c.vendor, c.product)) << c.guid;
        EXPECT_EQ(ControllerFilter("0x054c/0x0ce6", "").allowsGuid(c.guid), !(c.vendor == 0x054c)) << c.guid;
    }
}
