// A session played through the real X server is recorded, and replaying the
// recording reproduces it frame for frame.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "support/GameRunner.h"
#include "support/PrivateXServer.h"
#include "support/ImageCompare.h"

TEST(Recording, ReplayingARecordedSessionReproducesItFrameForFrame) {
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    PrivateXServer display;  // the keys below must reach this test's game only
    ASSERT_TRUE(display.running()) << "cannot start a private X server";
    GameFolder folder;
    constexpr const char* kFrames = "240";
    constexpr const char* kShot = "230";
    auto recording = std::async(std::launch::async, [&] {
        return folder.runGame({"4", "--record", "session.txt", "--frames", kFrames, "--screenshot",
                               std::string(kShot) + ":played.png"},
                              "", 300);
    });
    // a player: wait until frames run (the recording grows by a line per frame; the level loads
    // before the first one), then walk forward, turn, jump
    for (int attempt = 0; attempt < 600 && countOccurrences(folder.readFile("session.txt"), " dt ") < 20; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    (void)!std::system("xdotool search --onlyvisible --name '^Tessarite Conflict$' windowfocus > /dev/null 2>&1");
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
    const double difference = meanImageDifference(folder.path() + "/played.png", folder.path() + "/replayed.png");
    EXPECT_LT(difference, 0.1) << "mean difference per channel " << difference;
    // and the player really moved: the replay differs from a run without input (a dark scene: small numbers)
    RunResult idle = folder.runGame({"4", "--fixed-dt", "0.0166667", "--frames", kFrames, "--screenshot",
                                     std::string(kShot) + ":idle.png"},
                                    "", 300);
    ASSERT_TRUE(idle.exited);
    EXPECT_GT(meanImageDifference(folder.path() + "/idle.png", folder.path() + "/replayed.png"), 0.4);
}

TEST(Recording, APadSessionIsRecordedAsPadLinesAndReplaysFrameForFrame) {
    GameFolder folder;
    // The script runs on the real clock and ends at 3 s: the run has frames enough for all of
    // it however fast they come (a small window on an idle machine draws one in 9 ms).
    constexpr const char* kFrames = "600";
    constexpr const char* kShot = "590";
    // The pad stands in for a real one: the recording takes what the reader handed on each frame.
    folder.writeFile("pad.txt",
                     "@0.3 pad connect\n@0.5 pad axis LEFT_Y -1\n@0.9 pad axis RIGHT_X 0.6\n"
                     "@1.2 pad axis RIGHT_X 0\n@1.3 pad axis RIGHT_Y -0.4\n@1.5 pad press A\n"
                     "@1.6 pad axis RIGHT_Y 0\n@2.0 pad release A\n@3.0 pad disconnect\n");
    const RunResult played = folder.runGame({"1", "--script", "pad.txt", "--record", "session.txt", "--frames",
                                             kFrames, "--screenshot", std::string(kShot) + ":played.png"},
                                            "", 300);
    ASSERT_TRUE(played.exited) << played.output;
    const std::string session = folder.readFile("session.txt");
    for (const char* line : {" pad connect", " pad axis LEFT_Y -1", " pad axis RIGHT_X 0.6", " pad press A",
                             " pad release A"})
        EXPECT_NE(session.find(line), std::string::npos) << line << " not recorded\n" << session.substr(0, 3000);

    const RunResult replayed = folder.runGame(
        {"1", "--script", "session.txt", "--frames", kFrames, "--screenshot", std::string(kShot) + ":replayed.png"},
        "", 300);
    ASSERT_TRUE(replayed.exited) << replayed.output;
    const double difference = meanImageDifference(folder.path() + "/played.png", folder.path() + "/replayed.png");
    EXPECT_LT(difference, 0.1) << "mean difference per channel " << difference;
    // and the pad really moved the player: a run without input differs
    const RunResult idle = folder.runGame(
        {"1", "--fixed-dt", "0.0166667", "--frames", kFrames, "--screenshot", std::string(kShot) + ":idle.png"}, "",
        300);
    ASSERT_TRUE(idle.exited);
    EXPECT_GT(meanImageDifference(folder.path() + "/idle.png", folder.path() + "/replayed.png"), 0.4);
}
