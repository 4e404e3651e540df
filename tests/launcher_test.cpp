#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "support/GameRunner.h"

namespace {

// A stand-in game: records its argument, then ends the way the case asks.
void installFakeGame(const GameFolder& folder, const std::string& bodyForArgument) {
    // The arms are spliced into a case statement on $1. An argument with no arm falls through to
    // exit 0, which ends the launcher's loop as in the first case.
    folder.writeFile("bin/riftgame", "#!/bin/sh\necho \"$1\" >> calls.txt\ncase \"$1\" in\n" + bodyForArgument +
                                         "\nesac\nexit 0\n");
    // owner_all gives the owner execute rights, so the launcher can run the script.
    std::filesystem::permissions(folder.path() + "/bin/riftgame", std::filesystem::perms::owner_all);
}

struct LauncherCase {
    const char* name;
    const char* fakeGame;     // case arms of the stand-in
    const char* expectedCalls;
    const char* expectedOutput;
};

}  // namespace

// Codes 2 and 39 return as the next argument, and 0 ends quietly. 40, 255 and 65 stop with an
// explanation: 40 and 255 as codes that are not the game's own, 65 with the load-failure words.
TEST(Launcher, PlaysTheGameLevelAfterLevelUntilItSaysStop) {
    const LauncherCase cases[] = {
        {"goal of level 1 then Escape", "1) exit 2;; 2) exit 0;;", "1\n2\n", "start\nexit last code 2\nexit last code 0\n"},
        {"level 39 continues, 40 stops", "1) exit 39;; 39) exit 40;;", "1\n39\n",
         "start\nexit last code 39\nexit last code 40\nriftgame stopped with code 40, which is not one of its own "
         "codes (it may have crashed); the reason is in the game's output above\n"},
        {"a negative exit code (-1 reads as 255) stops", "1) exit 255;;", "1\n",
         "start\nexit last code 255\nriftgame stopped with code 255, which is not one of its own codes (it may have "
         "crashed); the reason is in the game's output above\n"},
        {"a load failure code stops", "1) exit 65;;", "1\n",
         "start\nexit last code 65\nriftgame stopped with code 65: the level file cannot be read or is invalid (one "
         "critical line names file, object and element); the reason is in the game's output above\n"},
    };
    for (const LauncherCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        installFakeGame(folder, c.fakeGame);
        RunResult result = folder.run("riftstart", {});
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, c.expectedOutput);
        EXPECT_EQ(folder.readFile("calls.txt"), c.expectedCalls);
    }
}

TEST(Launcher, AGameEndedByASignalStopsTheLauncherWithAMessage) {
    GameFolder folder;
    installFakeGame(folder, "1) kill -KILL $$;;");
    RunResult result = folder.run("riftstart", {}, "", 30);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(folder.readFile("calls.txt"), "1\n");
    EXPECT_NE(result.output.find("ended by signal 9"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("riftgame crashed; the reason is in the game's output above"), std::string::npos)
        << result.output;
}

TEST(Launcher, AMissingGameStopsTheLauncherWithAMessage) {
    // With the program removed, the launcher must say it cannot start it exactly once, which
    // countOccurrences checks.
    GameFolder folder;
    folder.removeFile("bin/riftgame");
    RunResult result = folder.run("riftstart", {}, "", 30);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("cannot start ./bin/riftgame"), std::string::npos) << result.output;
    EXPECT_EQ(countOccurrences(result.output, "cannot start"), 1);
}

// The README's exit-code table is where players look codes up: for each of the game's own stop
// codes the launcher prints the same words, once, after the code.
TEST(Launcher, ExplainsEachStopCodeInTheWordsOfTheReadmeTable) {
    std::ifstream readme(std::string(RIFT_SOURCE_DIR) + "/README.md");
    const std::regex row(R"(^\| riftgame \| (\d+) \| (.+) \|$)");
    std::string line;
    int codes = 0;
    while (std::getline(readme, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, row)) continue;
        const int code = std::stoi(match[1]);
        if (code < 40) continue;
        SCOPED_TRACE(line);
        ++codes;
        GameFolder folder;
        installFakeGame(folder, "1) exit " + std::to_string(code) + ";;");
        const RunResult result = folder.run("riftstart", {}, "", 30);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.output, "start\nexit last code " + std::to_string(code) + "\nriftgame stopped with code " +
                                     std::to_string(code) + ": " + match[2].str() +
                                     "; the reason is in the game's output above\n");
    }
    EXPECT_EQ(codes, 4) << "64, 65, 70 and 71 in the README's table";
}

// Where the player got to is in the state folder: the launcher names it at its start, with
// the digit that goes straight there, so a quit by accident costs nothing.
TEST(Launcher, SaysWhichLevelWasReachedLastAndItsDigit) {
    GameFolder folder;
    installFakeGame(folder, "1) exit 0;;");
    // The progress file records level 3. The launcher must name that level and its digit between
    // "start" and the game's first exit.
    folder.writeFile(std::string(kStateHome) + "/riftgame/furthest-level.txt", "format 1\nreached 3\n");
    const RunResult result = folder.run("riftstart", {});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.output,
              "start\nYou reached level 3 last time: press 3 while playing to go straight there.\nexit last code 0\n");
}
