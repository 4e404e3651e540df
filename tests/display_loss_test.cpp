// The display server going away under a running game (a closed session, a crashed
// server, a dropped remote display). The window system library's own answer would be
// exit(1), which the launcher reads as "play level 1": the player's progress would be
// gone and level 1 would start again. The game ends with its internal-error code
// instead, and the launcher stops with its explanation.
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/run/AbnormalEnd.h"
#include "support/GameRunner.h"
#include "support/PrivateXServer.h"

namespace {

// Frame statistics on the console show that the game is in its frame loop.
void reportFrames(const GameFolder& folder) {
    folder.writeFile("config.ini",
                     "screen_width = 320\nscreen_height = 180\nprintFPS_in_console = true\nprintFPS_every_x_frames = 5\n");
}

bool waitForFrames(const GameFolder& folder, std::future<RunResult>& run, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (folder.readFile(".output.txt").find("FPS: ") != std::string::npos) return true;
        if (run.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready) return false;
    }
    return false;
}

}  // namespace

TEST(DisplayLoss, TheGameEndsWithItsInternalErrorCodeNotALevelNumber) {
    PrivateXServer display;
    ASSERT_TRUE(display.running()) << "cannot start a private X server";
    GameFolder folder;
    reportFrames(folder);
    auto run = std::async(std::launch::async, [&] { return folder.runGame({"3"}, "", 300); });
    ASSERT_TRUE(waitForFrames(folder, run, 240)) << folder.readFile(".output.txt");
    display.kill();
    const RunResult result = run.get();
    ASSERT_TRUE(result.exited) << "signal " << result.signal << "\n" << result.output;
    EXPECT_EQ(result.exitCode, 71) << result.output;
    EXPECT_NE(result.output.find(kDisplayLostLine), std::string::npos) << result.output;
}

TEST(DisplayLoss, TheLauncherStopsWithItsExplanationInsteadOfStartingLevel1) {
    PrivateXServer display;
    ASSERT_TRUE(display.running()) << "cannot start a private X server";
    GameFolder folder;
    reportFrames(folder);
    auto run = std::async(std::launch::async, [&] { return folder.run("riftstart", {}, "", 300); });
    ASSERT_TRUE(waitForFrames(folder, run, 240)) << folder.readFile(".output.txt");
    display.kill();
    const RunResult result = run.get();
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(countOccurrences(result.output, "exit last code"), 1) << "the game was started again\n" << result.output;
    EXPECT_NE(result.output.find("exit last code 71\nriftgame stopped with code 71: "), std::string::npos)
        << result.output;
}
