// Two assists played in the real game. Game speed 50 %: the timer fixture's route, with every
// event twice as many frames late, reaches the goal in the same world time but twice the
// frames, and the run is marked assisted and keeps no best. Text size 200 %: the smallest text
// of the pause screen at 1280x800 is about twice as tall as at 100 %, and at 640x360 no line
// of the pause, settings and Controls screens runs off the panel.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/MenuList.h"
#include "app/screens/PauseMenu.h"
#include "core/BestTimes.h"
#include "core/Config.h"
#include "platform/ImageFile.h"
#include "support/GameRunner.h"
#include "support/PrivateXServer.h"
#include "support/TestFiles.h"

namespace {

// The time-stamped route as frame-numbered events at 1/60 s, each `stretch` times as late.
std::string framedRoute(const std::string& timed, int stretch) {
    std::string framed;
    const std::regex event("^@([0-9.]+) (.*)$");
    size_t start = 0;
    while (start < timed.size()) {
        const size_t end = timed.find('\n', start);
        const std::string line = timed.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? timed.size() : end + 1;
        std::smatch found;
        if (!std::regex_match(line, found, event)) continue;
        const long frame = std::lround(std::stod(found[1].str()) * 60.0) * stretch;
        framed += std::to_string(frame) + " " + found[2].str() + "\n";
    }
    return framed;
}

long loggedNumber(const std::string& output, const std::string& pattern) {
    std::smatch found;
    if (!std::regex_search(output, found, std::regex(pattern))) return -1;
    return std::stol(found[1].str());
}

struct SpeedRun {
    RunResult result;
    long startFrame, goalFrame, steps;
};

SpeedRun playRouteAtSpeed(int percent) {
    GameFolder folder;
    folder.writeFile("level/level01.xml", readText(std::string(RIFT_FIXTURE_DIR) + "/timer/level01.xml"));
    folder.writeFile("config.ini", "screen_width = 320\nscreen_height = 180\ngame_speed = " + std::to_string(percent) + "\n");
    const int stretch = 100 / percent;
    folder.writeFile("route.txt", framedRoute(readText(std::string(RIFT_FIXTURE_DIR) + "/timer/route.txt"), stretch));
    SpeedRun run;
    run.result = folder.runGame({"1", "--hidden", "--no-draw", "--fixed-dt", "0.0166667", "--script", "route.txt",
                                 "--frames", std::to_string(700 * stretch)},
                                "", 900);
    const std::string& output = run.result.output;
    run.startFrame = loggedNumber(output, "level timer started \\(frame ([0-9]+)\\)");
    run.goalFrame = loggedNumber(output, "level time [^\\n]* steps of 1/60 s, frame ([0-9]+)\\)");
    run.steps = loggedNumber(output, "level time [^\\n(]*\\([0-9.]+ s, ([0-9]+) steps");
    const std::string best = readText(folder.path() + "/" + kStateHome + "/riftgame/" + kBestTimesFileName);
    EXPECT_EQ(best.find("level01.xml ") != std::string::npos, percent == 100) << "best times:\n" << best;
    return run;
}

}  // namespace

TEST(Assists, AtHalfSpeedTheRouteTakesTwiceTheFramesTheSameWorldTimeAndKeepsNoBest) {
    const SpeedRun full = playRouteAtSpeed(100);
    const SpeedRun half = playRouteAtSpeed(50);
    for (const SpeedRun* run : {&full, &half}) {
        ASSERT_TRUE(run->result.exited) << run->result.output;
        EXPECT_EQ(run->result.exitCode, 2) << "the goal was not reached\n" << run->result.output;
        ASSERT_GT(run->startFrame, 0) << run->result.output;
        ASSERT_GT(run->goalFrame, 0) << run->result.output;
    }
    std::printf("[ speed    ] 100 %%: frames %ld to %ld, %ld steps; 50 %%: frames %ld to %ld, %ld steps\n", full.startFrame,
                full.goalFrame, full.steps, half.startFrame, half.goalFrame, half.steps);
    // The same world time from the first move to the hit, in twice as many frames.
    EXPECT_LE(std::labs(half.steps - full.steps), 2);
    const long fullFrames = full.goalFrame - full.startFrame, halfFrames = half.goalFrame - half.startFrame;
    EXPECT_LE(std::labs(halfFrames - 2 * fullFrames), 4) << fullFrames << " frames at 100 %, " << halfFrames << " at 50 %";
    EXPECT_NE(half.result.output.find("assisted: not kept as a best"), std::string::npos) << half.result.output;
    EXPECT_EQ(full.result.output.find("assisted"), std::string::npos) << full.result.output;
}
