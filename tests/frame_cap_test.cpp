// max_fps: the game does not run faster than the cap, whatever the machine could do;
// 0 (the default) caps nothing. Only lower bounds on time are tested: a busy machine
// can make a run slower, never faster.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/run/FrameCap.h"
#include "support/GameRunner.h"

TEST(FrameCap, FramesLastAtLeastTheCapsPeriod) {
    FrameCap capped(50);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 10; ++frame) capped.waitForNextFrame();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(195));
}

// The game's own frame statistics: the frames after start-up last 1/max_fps (uncapped,
// this small window runs at tens of frames a second).
TEST(FrameCap, TheGamesFramesLastAtLeastOneOverMaxFps) {
    GameFolder folder;
    folder.writeFile("config.ini", "screen_width = 320\nscreen_height = 180\nmax_fps = 4\n"
                                   "printFPS_in_console = true\nprintFPS_every_x_frames = 4\n");
    const RunResult result = folder.runGame({"1", "--frames", "17", "--hidden"}, "", 120);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<double> frameTimes;
    for (size_t at = result.output.find("frame time: "); at != std::string::npos;
         at = result.output.find("frame time: ", at + 1))
        frameTimes.push_back(std::stod(result.output.substr(at + 12)));
    ASSERT_GE(frameTimes.size(), 3u) << result.output;
    // The first report holds the start-up frame.
    for (size_t i = 1; i < frameTimes.size(); ++i) EXPECT_GE(frameTimes[i], 0.23) << "report " << i;  // 0.25 s, measured by another clock
}
