// The launcher's chain in the real game: levels 1 to 3 played one after the other from
// the launcher, and the sandbox after them shows the three times and their sum beside the
// sum of the best times; a chain that did not start at level 1 shows none. Every level is
// the timer's short fixture (a few seconds of play at 1/10 s frames), the sandbox a
// second of the same level.
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/ChainTimes.h"
#include "support/GameRunner.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

std::string timerFixture(const std::string& name) { return readText(std::string(RIFT_FIXTURE_DIR) + "/timer/" + name); }

// bin/riftgame becomes a stand-in that plays the real game with the level's script.
void installChain(const GameFolder& folder, const std::string& levelOneScript) {
    fs::create_symlink(fs::path(RIFT_GAME_DIR) / "bin" / "riftgame", fs::path(folder.path()) / "bin" / "riftgame.real");
    for (const char* level : {"level01.xml", "level02.xml", "level03.xml", "testlevel.xml"})
        folder.writeFile(std::string("level/") + level, timerFixture("level01.xml"));
    folder.writeFile("scripts/level1.txt", levelOneScript);
    folder.writeFile("scripts/level2.txt", timerFixture("route.txt"));
    folder.writeFile("scripts/level3.txt", timerFixture("route.txt"));
    // The sandbox: paused (its screen's line gives the sums), resumed, then Escape.
    folder.writeFile("scripts/level4.txt", "26 key press P\n27 key release P\n30 key press ESCAPE\n31 key release ESCAPE\n"
                                           "34 key press ESCAPE\n35 key release ESCAPE\n");
    // The sandbox is drawn for its picture; the timed levels are not.
    folder.writeFile("bin/riftgame", "#!/bin/sh\n"
                                     "case \"$1\" in 4) draw=\"--screenshot 25:sandbox.png --screenshot 29:paused.png\";; *) draw=--no-draw;; esac\n"
                                     "exec ./bin/riftgame.real \"$1\" --fixed-dt 0.1 --script \"scripts/level$1.txt\" "
                                     "--frames 120 $draw\n");
    fs::permissions(fs::path(folder.path()) / "bin" / "riftgame", fs::perms::owner_all);
}

// The launcher's own lines, without the games' output between them.
std::string exitCodes(const std::string& output) {
    std::istringstream in(output);
    std::string codes;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("exit last code ", 0) == 0) codes += line.substr(15) + " ";
    return codes;
}

std::string chainFile(const GameFolder& folder) {
    return folder.path() + "/" + kStateHome + "/riftgame/" + kChainTimesFileName;
}

}  // namespace

TEST(ChainTimesFromTheLauncher, TheSandboxShowsTheChainsTimesAndTheSumOfTheBestTimes) {
    GameFolder folder;
    installChain(folder, timerFixture("route.txt"));
    const RunResult result = folder.run("riftstart", {}, "", 600);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(exitCodes(result.output), "2 3 4 0 ") << result.output;
    // The three runs set the three best times: the sums are the same.
    const size_t at = result.output.find("chain of levels 1 to 3 played: Level 1   0:0");
    ASSERT_NE(at, std::string::npos) << result.output;
    const std::string line = result.output.substr(at, result.output.find('\n', at) - at);
    std::printf("[ chain    ] %s\n", line.c_str());
    const size_t sum = line.find("Levels 1 to 3   ");
    const size_t best = line.find("Sum of your best times   ");
    ASSERT_NE(sum, std::string::npos);
    ASSERT_NE(best, std::string::npos);
    EXPECT_EQ(line.substr(sum + 16, 7), line.substr(best + 25, 7));
    // Kept where it can be looked at: the lines over the sandbox's start.
    ASSERT_TRUE(fs::exists(folder.path() + "/sandbox.png"));
    for (const char* shot : {"sandbox", "paused"})
        fs::copy_file(folder.path() + "/" + shot + ".png", ::testing::TempDir() + "/chain-" + shot + ".png",
                      fs::copy_options::overwrite_existing);
    EXPECT_FALSE(fs::exists(chainFile(folder))) << "the launcher leaves its chain file behind";
}

TEST(ChainTimesFromTheLauncher, AChainStartedAtAnotherLevelShowsNone) {
    GameFolder folder;
    // Level 2 chosen by its digit at once: the chain runs 2, 3, sandbox.
    installChain(folder, "3 key press 2\n4 key release 2\n");
    const RunResult result = folder.run("riftstart", {}, "", 600);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(exitCodes(result.output), "2 3 4 0 ") << result.output;
    EXPECT_NE(result.output.find("loading level testlevel.xml"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("chain of levels"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(chainFile(folder)));
}
