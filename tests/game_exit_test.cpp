// The real binary under the test's X display: exit keys, exit codes and level choice.
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "app/run/AbnormalEnd.h"
#include "support/GameRunner.h"
#include "support/PrivateXServer.h"

namespace {

struct ExitCase {
    const char* name;
    const char* script;
    int exitCode;
};

}  // namespace

TEST(GameExit, ExitKeysEndTheRunWithTheirCode) {
    const ExitCase cases[] = {
        {"Escape", "5 key press ESCAPE\n", 0},
        {"digit 3", "5 key press 3\n", 3},
        {"digits 3 and 5 in one frame", "5 key press 5\n5 key press 3\n", 3},
        {"Escape and a digit in one frame", "5 key press 7\n5 key press ESCAPE\n", 0},
        {"a press and release within one poll still counts", "5 key press 9\n5 key release 9\n", 9},
    };
    GameFolder folder;
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeFile("script.txt", c.script);
        RunResult result =
            folder.runGame({"1", "--fixed-dt", "0.02", "--script", "script.txt", "--frames", "400"}, "\n");
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    }
}

TEST(GameExit, ATimeStampedKeyArrivesInTheFirstFrameThatReachesItsTime) {
    GameFolder folder;
    // At 0.1 s per frame, 0.35 s falls in frame 4 (0.4 s); the frame limit would end the run with 0.
    folder.writeFile("script.txt", "@0.35 key press 3\n@0.35 key release 3\n");
    RunResult result = folder.runGame({"1", "--fixed-dt", "0.1", "--script", "script.txt", "--frames", "5"}, "\n");
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 3) << result.output;
    result = folder.runGame({"1", "--fixed-dt", "0.1", "--script", "script.txt", "--frames", "4"}, "\n");
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0) << "not before its time\n" << result.output;
}

TEST(GameExit, RunningOutOfFramesWithoutInputExitsWithZeroAndNeverWaitsOnAClosedInput) {
    GameFolder folder;
    RunResult result = folder.runGame({"1", "--fixed-dt", "0.02", "--frames", "3", "--hidden"}, "", 60);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0);
}

TEST(GameExit, TheLevelNumberChoosesTheLevelFile) {
    struct Case {
        std::vector<std::string> level;
        const char* line;
    } cases[] = {
        {{}, "loading default level testlevel.xml"},
        {{"3abc"}, "loading level level03.xml"},
        {{"abc"}, "loading default level testlevel.xml"},
        {{"0"}, "loading default level testlevel.xml"},
        {{"-3"}, "loading default level testlevel.xml"},
        {{"4"}, "loading level testlevel.xml"},
        {{"7"}, "level number to high loading testlevel.xml instead"},
    };
    GameFolder folder;
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.level;
        // with no level argument the options come first
        for (const char* option : {"--fixed-dt", "0.02", "--frames", "2", "--hidden"}) arguments.push_back(option);
        RunResult result = folder.runGame(arguments, "", 120);
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_NE(result.output.find(c.line), std::string::npos) << result.output;
    }
}

// The C runtime's own ends (an uncaught exception, abort()) give a signal on Linux and exit
// code 3 on Windows, which the launcher would have played as level 3.
TEST(GameExit, AnInternalErrorEndsTheRunWith71AndOneCriticalLineNeverWithALevelNumber) {
    struct Case {
        const char* fault;
        const char* reason;
    } cases[] = {
        {"throw:0", "test fault: an exception thrown on purpose in frame 0"},
        {"throw:6", "test fault: an exception thrown on purpose in frame 6"},
        {"abort:0", "abort() was called (SIGABRT)"},
        {"abort:6", "abort() was called (SIGABRT)"},
    };
    GameFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        RunResult result =
            folder.runGame({"1", "--fixed-dt", "0.02", "--frames", "20", "--hidden", "--test-fault", c.fault}, "\n");
        ASSERT_TRUE(result.exited) << "ended by signal " << result.signal << "\n" << result.output;
        EXPECT_EQ(result.exitCode, 71) << result.output;
        EXPECT_EQ(countOccurrences(result.output, "[critical]"), 1) << result.output;
        EXPECT_NE(result.output.find(std::string(kInternalErrorLine) + c.reason), std::string::npos) << result.output;
    }
}

TEST(GameExit, BadOptionsAreRefusedWithTheUsageText) {
    GameFolder folder;
    RunResult result = folder.runGame({"1", "--frames", "zero"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 64);
    EXPECT_NE(result.output.find("usage: riftgame"), std::string::npos);
}

// Proves the window system's own callback path: a key pressed through the X server ends the run.
TEST(GameExit, AKeyPressedThroughTheXServerEndsTheRun) {
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    PrivateXServer display;  // the keys below must reach this test's game only
    ASSERT_TRUE(display.running()) << "cannot start a private X server";
    GameFolder folder;
    auto run = std::async(std::launch::async, [&] { return folder.runGame({"2", "--frames", "100000"}, "", 300); });
    // keep pressing until the game has seen it: the window may exist before its first poll
    // (xdotool's status is no guide: without a window manager the focus request reports an error)
    for (int attempt = 0; attempt < 240; ++attempt) {
        if (run.wait_for(std::chrono::milliseconds(500)) == std::future_status::ready) break;
        (void)!std::system("xdotool search --onlyvisible --name '^Tessarite Conflict$' windowfocus key 4 "
                           "> /dev/null 2>&1");
    }
    RunResult result = run.get();
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 4) << result.output;
}

TEST(GameExit, WithoutADisplayTheWindowSystemsOwnReasonIsPrintedAndTheExitCodeIs70) {
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    GameFolder folder;
    RunResult result = folder.runGame({"1", "--frames", "2", "--hidden"}, "\n", 60);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 70) << result.output;
    EXPECT_NE(result.output.find("the window system could not be initialised"), std::string::npos) << result.output;
    // GLFW's own words name what is missing.
    EXPECT_NE(result.output.find("DISPLAY"), std::string::npos) << result.output;
}
