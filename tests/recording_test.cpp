// A session played through the real X server is recorded, and replaying the
// recording reproduces it frame for frame.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <thread>

#include <SOIL/SOIL.h>
#include <gtest/gtest.h>

#include "support/GameRunner.h"

namespace {

double meanDifference(const std::string& pathA, const std::string& pathB) {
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

TEST(Recording, ReplayingARecordedSessionReproducesItFrameForFrame) {
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    GameFolder folder;
    constexpr const char* kFrames = "240";
    constexpr const char* kShot = "230";
    auto recording = std::async(std::launch::async, [&] {
        return folder.runGame({"4", "--record", "session.txt", "--frames", kFrames, "--screenshot",
                               std::string(kShot) + ":played.png"},
                              "", 300);
    });
    // a player: wait for the window, walk forward, turn, jump
    const char* findWindow = "xdotool search --onlyvisible --name '^Tessarite Conflict$' windowfocus > /dev/null 2>&1";
    for (int attempt = 0; attempt < 100 && std::system(findWindow) != 0; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    (void)!std::system("xdotool keydown w sleep 0.6 mousemove_relative -- 40 -15 sleep 0.3 key space "
                       "sleep 0.4 keyup w > /dev/null 2>&1");
    RunResult played = recording.get();
    ASSERT_TRUE(played.exited) << played.output;

    const std::string session = folder.readFile("session.txt");
    ASSERT_NE(session.find(" key press W"), std::string::npos) << session.substr(0, 2000);
    ASSERT_NE(session.find(" key release W"), std::string::npos);
    ASSERT_NE(session.find(" dt "), std::string::npos);

    RunResult replayed = folder.runGame(
        {"4", "--script", "session.txt", "--frames", kFrames, "--screenshot", std::string(kShot) + ":replayed.png"},
        "", 300);
    ASSERT_TRUE(replayed.exited) << replayed.output;
    const double difference = meanDifference(folder.path() + "/played.png", folder.path() + "/replayed.png");
    EXPECT_LT(difference, 0.1) << "mean difference per channel " << difference;
    // and the player really moved: the replay differs from a run without input (a dark scene: small numbers)
    RunResult idle = folder.runGame({"4", "--fixed-dt", "0.0166667", "--frames", kFrames, "--screenshot",
                                     std::string(kShot) + ":idle.png"},
                                    "", 300);
    ASSERT_TRUE(idle.exited);
    EXPECT_GT(meanDifference(folder.path() + "/idle.png", folder.path() + "/replayed.png"), 0.4);
}
