#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/run/CommandLine.h"
#include "app/driver/TestDriver.h"

TEST(TestDriverScript, ReadsEveryEventKindAndRejectsBadLinesWithTheirNumber) {
    std::map<uint32_t, std::vector<ScriptEvent>> events;
    std::string error;
    // Blank lines and "#" comments, whole-line or trailing, add no events; events are grouped by
    // their leading frame number and keep file order within a frame.
    ASSERT_TRUE(TestDriver::parseScript("# walk forward\n"
                                        "0 cursor 10.5 -3\n"
                                        "2 key press W   # comment after an event\n"
                                        "2 key press F7\n"
                                        "9 key release w\n"
                                        "\n"
                                        "12 mouse press 1\n"
                                        "12 dt 0.25\n"
                                        "12 steps 7\n",
                                        events, error))
        << error;
    // Frame 2 holds exactly the two key events, so the trailing comment does not add a third.
    ASSERT_EQ(events[2].size(), 2u);
    EXPECT_EQ(events[2][0].code, GLFW_KEY_W);
    EXPECT_EQ(events[2][0].action, GLFW_PRESS);
    EXPECT_EQ(events[2][1].code, GLFW_KEY_F7);
    EXPECT_EQ(events[9][0].action, GLFW_RELEASE);
    EXPECT_EQ(events[12][0].kind, ScriptEvent::Kind::Mouse);
    EXPECT_EQ(events[12][0].code, 1);
    // Cursor coordinates and the dt value both land in x, so x has to be read by kind.
    EXPECT_DOUBLE_EQ(events[0][0].x, 10.5);
    EXPECT_DOUBLE_EQ(events[12][1].x, 0.25);
    EXPECT_EQ(events[12][2].kind, ScriptEvent::Kind::PhysicsSteps);
    EXPECT_EQ(events[12][2].code, 7);

    // Each entry breaks one rule: a non-numeric frame, an unknown key action or key name, mouse
    // button 9, a cursor with one coordinate, an unknown event word, a dt of -1, or a step count
    // that is zero, missing or not a number.
    const char* badScripts[] = {"x key press W", "1 key hold W", "1 key press NOSUCHKEY", "1 mouse press 9",
                                "1 cursor 4", "1 jump", "1 dt -1", "1 steps 0", "1 steps", "1 steps many"};
    for (const char* bad : badScripts) {
        std::map<uint32_t, std::vector<ScriptEvent>> ignored;
        std::string message;
        EXPECT_FALSE(TestDriver::parseScript(std::string("0 key press W\n") + bad, ignored, message)) << bad;
        EXPECT_NE(message.find("script line 2"), std::string::npos) << message;
    }
}

TEST(TestDriverScript, ReadsPadEventsAndRejectsBadOnes) {
    std::map<uint32_t, std::vector<ScriptEvent>> events;
    std::vector<ScriptEvent> timed;
    std::string error;
    // Passing the timed list is what lets the "@1.5" line parse; lines with a frame number still
    // go to events.
    ASSERT_TRUE(TestDriver::parseScript("0 pad connect\n"
                                        "3 pad axis LEFT_Y -1\n"
                                        "3 pad axis RIGHT_TRIGGER 0.25\n"
                                        "4 pad press A\n"
                                        "5 pad release DPAD_LEFT\n"
                                        "9 pad disconnect\n"
                                        "@1.5 pad press START\n",
                                        events, error, &timed))
        << error;
    EXPECT_EQ(events[0][0].kind, ScriptEvent::Kind::PadConnection);
    // Connect is stored as a press and disconnect as a release of the connection kind.
    EXPECT_EQ(events[0][0].action, GLFW_PRESS);
    EXPECT_EQ(events[3][0].kind, ScriptEvent::Kind::PadAxis);
    EXPECT_EQ(events[3][0].code, GLFW_GAMEPAD_AXIS_LEFT_Y);
    EXPECT_DOUBLE_EQ(events[3][0].x, -1.0);
    EXPECT_EQ(events[3][1].code, GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER);
    EXPECT_EQ(events[4][0].kind, ScriptEvent::Kind::PadButton);
    EXPECT_EQ(events[4][0].code, GLFW_GAMEPAD_BUTTON_A);
    EXPECT_EQ(events[5][0].code, GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
    EXPECT_EQ(events[5][0].action, GLFW_RELEASE);
    EXPECT_EQ(events[9][0].action, GLFW_RELEASE);
    ASSERT_EQ(timed.size(), 1u);
    EXPECT_EQ(timed[0].code, GLFW_GAMEPAD_BUTTON_START);

    // Rejected cases: no pad action, an unknown pad action, a press with no button or an unknown
    // button, an axis with no value, an unknown axis name, a value of 1.5 or nan, and the unknown
    // action "hold".
    const char* badScripts[] = {"1 pad",          "1 pad plug",         "1 pad press",  "1 pad press Z",
                                "1 pad axis LEFT_X", "1 pad axis UP 0.5", "1 pad axis LEFT_X 1.5",
                                "1 pad axis LEFT_X nan", "1 pad hold A"};
    for (const char* bad : badScripts) {
        std::map<uint32_t, std::vector<ScriptEvent>> ignored;
        std::string message;
        EXPECT_FALSE(TestDriver::parseScript(std::string("0 pad connect\n") + bad, ignored, message)) << bad;
        EXPECT_NE(message.find("script line 2"), std::string::npos) << message;
    }
    EXPECT_NE(std::string(kScriptFormatHelp).find("pad axis"), std::string::npos) << "--help names the pad events";
}

TEST(TestDriverScript, TimeStampedEventsAreKeptApartInTimeOrder) {
    std::map<uint32_t, std::vector<ScriptEvent>> frames;
    std::vector<ScriptEvent> timed;
    std::string error;
    // A leading "@" gives a time in seconds instead of a frame. Such events come out sorted by
    // time (0, 1.25, 1.25, 2.5 here), while "3 key press A" stays in frame 3.
    ASSERT_TRUE(TestDriver::parseScript("@2.5 key release W\n"
                                        "3 key press A\n"
                                        "@0 cursor 160 90\n"
                                        "@1.25 key press W  # walk\n"
                                        "@1.25 mouse press 0\n",
                                        frames, error, &timed))
        << error;
    ASSERT_EQ(frames[3].size(), 1u);
    ASSERT_EQ(timed.size(), 4u);
    EXPECT_EQ(timed[0].kind, ScriptEvent::Kind::Cursor);
    EXPECT_DOUBLE_EQ(timed[0].time, 0.0);
    EXPECT_EQ(timed[1].code, GLFW_KEY_W);  // equal times keep the file order
    EXPECT_EQ(timed[2].kind, ScriptEvent::Kind::Mouse);
    EXPECT_DOUBLE_EQ(timed[3].time, 2.5);
    EXPECT_EQ(timed[3].action, GLFW_RELEASE);

    // Rejected: a missing, negative, letter-suffixed or nan time, and dt or steps given with any
    // time stamp.
    for (const char* bad : {"@ key press W", "@-1 key press W", "@1x key press W", "@nan key press W", "@1 dt 0.1",
                            "@1 steps 2"}) {
        std::vector<ScriptEvent> ignoredTimed;
        std::map<uint32_t, std::vector<ScriptEvent>> ignored;
        std::string message;
        EXPECT_FALSE(TestDriver::parseScript(std::string("0 key press W\n") + bad, ignored, message, &ignoredTimed))
            << bad;
        EXPECT_NE(message.find("script line 2"), std::string::npos) << message;
    }
    std::string message;
    EXPECT_FALSE(TestDriver::parseScript("@1 key press W\n", frames, message)) << "no place for timed events";
}

TEST(TestDriverScript, KeyNamesRoundTrip) {
    // Each code must come back unchanged from its name; the last one is given as a plain number
    // rather than a constant.
    for (int code : {GLFW_KEY_A, GLFW_KEY_Z, GLFW_KEY_0, GLFW_KEY_9, GLFW_KEY_SPACE, GLFW_KEY_ESCAPE, GLFW_KEY_F1,
                     GLFW_KEY_F12, GLFW_KEY_LEFT_SHIFT, 161})
        EXPECT_EQ(TestDriver::keyCodeFromName(TestDriver::keyNameFromCode(code)), code) << code;
}

TEST(GameCommandLine, LevelNumberFollowsAtoiAndOptionsAreChecked) {
    struct Case {
        const char* argument;
        int32_t level;
    } cases[] = {{"3abc", 3}, {"abc", 0}, {" -3", -3}, {"+7", 7}, {"99999999999", INT32_MAX}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(parseLevelNumber(c.argument), c.level) << c.argument;

    const char* good[] = {"riftgame", "2", "--fixed-dt", "0.02", "--frames", "10", "--screenshot", "4:a.png",
                          "--script", "s.txt", "--hidden"};
    CommandLine line;
    std::string error;
    ASSERT_TRUE(parseCommandLine(11, good, line, error)) << error;
    EXPECT_EQ(line.level, 2);
    EXPECT_EQ(line.driver.frameLimit, 10u);
    // "4:a.png" is split at the colon into frame 4 and its file name.
    EXPECT_EQ(line.driver.screenshots.at(4), "a.png");
    EXPECT_TRUE(line.driver.hiddenWindow);

    // Rejected: a fixed dt of 0, --frames with no value, a screenshot with no frame prefix, and an
    // unknown option after the level.
    const std::vector<std::vector<const char*>> bad = {{"riftgame", "--fixed-dt", "0"},
                                                       {"riftgame", "--frames"},
                                                       {"riftgame", "--screenshot", "x.png"},
                                                       {"riftgame", "1", "--bogus"}};
    for (const auto& argv : bad) {
        CommandLine ignored;
        EXPECT_FALSE(parseCommandLine(static_cast<int>(argv.size()), argv.data(), ignored, error)) << argv.back();
    }
}
