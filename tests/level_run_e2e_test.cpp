// Whole levels played by the real binary under the test's X display, with a
// fixed frame time and scripted input, in a temporary game folder.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameRunner.h"
#include "support/ImageCompare.h"

namespace {

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(RIFT_FIXTURE_DIR) + "/e2e/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}


}  // namespace

TEST(LevelRun, ThrowingTheBallAtTheGoalEndsTheLevelWithTheNextNumber) {
    GameFolder folder;
    folder.writeFile("level/level02.xml", fixture("goal_ahead.xml"));
    folder.writeFile("throw.txt",
                     "10 mouse press 1\n11 mouse release 1\n"   // grab
                     "40 mouse press 0\n41 mouse release 0\n"); // throw straight ahead
    RunResult result = folder.runGame(
        {"2", "--fixed-dt", "0.0166667", "--script", "throw.txt", "--frames", "900", "--screenshot", "45:throw.png"},
        "", 600);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 3) << result.output;
    EXPECT_NE(result.output.find("loading level level02.xml"), std::string::npos);
}

TEST(LevelRun, FallingIntoADeathZoneBringsThePlayerBackToTheSpawnPoint) {
    GameFolder folder;
    folder.writeFile("level/level02.xml", fixture("death_zone.xml"));
    // walk forward off the small start floor, then stand still
    folder.writeFile("walk.txt", "20 key press W\n80 key release W\n");
    // The view is compared, not the level's running time in its corner.
    folder.writeFile("config.ini", "screen_width = 320\nscreen_height = 180\nrender_scale = 1\nshow_timer = false\n");
    RunResult result = folder.runGame({"2", "--fixed-dt", "0.0166667", "--script", "walk.txt", "--frames", "400",
                                       "--screenshot", "15:spawn.png", "--screenshot", "90:falling.png",
                                       "--screenshot", "395:back.png"},
                                      "", 600);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string spawn = folder.path() + "/spawn.png";
    // the view while falling differs from the spawn view (the dark fixture moves a few percent
    // of the pixels); back at the spawn point it is the spawn view again
    EXPECT_GT(meanImageDifference(spawn, folder.path() + "/falling.png"), 1.0);
    EXPECT_LT(meanImageDifference(spawn, folder.path() + "/back.png"), 0.2);
}

TEST(LevelRun, ABrokenLevelFileStopsWithOneClearMessageAndItsCode) {
    GameFolder folder;
    folder.writeFile("level/level02.xml", fixture("broken_weight.xml"));
    RunResult result = folder.runGame({"2", "--fixed-dt", "0.02", "--frames", "5", "--hidden"}, "", 120);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 65) << result.output;
    EXPECT_EQ(countOccurrences(result.output, "[critical]"), 1) << result.output;
    for (const char* part : {"level/level02.xml", "object 2", "<weight>", "heavy", "invalid stof argument"})
        EXPECT_NE(result.output.find(part), std::string::npos) << part << "\n" << result.output;
}
