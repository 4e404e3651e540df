// Whole levels played by the real binary under the test's X display, with a
// fixed frame time and scripted input, in a temporary game folder.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include <SOIL/SOIL.h>
#include <gtest/gtest.h>

#include "support/GameRunner.h"

namespace {

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(RIFT_FIXTURE_DIR) + "/e2e/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Mean absolute difference per channel (0..255) of two screenshots; 255 when either is missing.
double imageDifference(const std::string& pathA, const std::string& pathB) {
    int wa = 0, ha = 0, ca = 0, wb = 0, hb = 0, cb = 0;
    unsigned char* a = SOIL_load_image(pathA.c_str(), &wa, &ha, &ca, SOIL_LOAD_RGB);
    unsigned char* b = SOIL_load_image(pathB.c_str(), &wb, &hb, &cb, SOIL_LOAD_RGB);
    double difference = 255.0;
    if (a && b && wa == wb && ha == hb) {
        double sum = 0.0;
        const size_t n = static_cast<size_t>(wa) * ha * 3;
        for (size_t i = 0; i < n; ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        difference = sum / static_cast<double>(n);
    }
    SOIL_free_image_data(a);
    SOIL_free_image_data(b);
    return difference;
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
    RunResult result = folder.runGame({"2", "--fixed-dt", "0.0166667", "--script", "walk.txt", "--frames", "400",
                                       "--screenshot", "15:spawn.png", "--screenshot", "90:falling.png",
                                       "--screenshot", "395:back.png"},
                                      "", 600);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string spawn = folder.path() + "/spawn.png";
    // the view while falling differs from the spawn view (the dark fixture moves a few percent
    // of the pixels); back at the spawn point it is the spawn view again
    EXPECT_GT(imageDifference(spawn, folder.path() + "/falling.png"), 1.0);
    EXPECT_LT(imageDifference(spawn, folder.path() + "/back.png"), 0.2);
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
