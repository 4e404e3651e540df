// The ghost of the best run in the real game, on the timer's short fixture level: a run
// that sets the best keeps its ghost beside the best times; the next attempt shows the
// ghost where the run was, at every frame pattern; a broken or foreign ghost file is
// warned about and ignored; ghost = false draws nothing; a run that is assisted, no
// better or longer than ten minutes keeps no ghost.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BestTimes.h"
#include "core/GhostRun.h"
#include "support/GameRunner.h"
#include "support/ImageCompare.h"
#include "support/PrivateXServer.h"
#include "support/TestFiles.h"

namespace {

std::string timerFixture(const std::string& name) { return readText(std::string(RIFT_FIXTURE_DIR) + "/timer/" + name); }

const std::string kStateFolder = std::string(kStateHome) + "/riftgame/";
const std::string kGhostPath = kStateFolder + "best-run-level01.ghost";

// Frames as a busy machine draws them: the timer tests' pattern.
const double kUnevenFrameTimes[] = {1.0 / 144, 1.0 / 60, 1.0 / 144, 1.0 / 30, 1.0 / 90, 0.1, 1.0 / 60};

struct Pattern {
    const char* name;
    const char* fixedFrameTime;  // nullptr: the uneven frames
    int frames;
};
const Pattern kSixty = {"1/60 s", "0.0166667", 700};
const Pattern kReplayPatterns[] = {{"1/60 s", "0.0166667", 700}, {"1/10 s", "0.1", 120}, {"1/144 s", "0.00694444", 1650},
                                   {"uneven frames", nullptr, 1000}};

RunResult play(const GameFolder& folder, const Pattern& pattern, const std::string& script,
               const std::vector<std::string>& extra = {}) {
    folder.writeFile("level/level01.xml", timerFixture("level01.xml"));
    std::string text = script;
    std::vector<std::string> arguments = {"1", "--hidden", "--no-draw", "--script", "script.txt", "--frames",
                                          std::to_string(pattern.frames)};
    if (pattern.fixedFrameTime) {
        arguments.insert(arguments.end(), {"--fixed-dt", pattern.fixedFrameTime});
    } else {
        char line[64];
        for (int frame = 0; frame < pattern.frames; ++frame) {
            std::snprintf(line, sizeof line, "%d dt %.9f\n", frame, kUnevenFrameTimes[frame % 7]);
            text += line;
        }
    }
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    folder.writeFile("script.txt", text);
    return folder.runGame(arguments, "", 600);
}

struct Apart {
    int lines = 0;
    double largest = 0.0;
};

// The game's "timed run at 2.0167 s: player (..), ghost (..), 0.012 apart" lines.
Apart ghostDistances(const std::string& output) {
    static const std::regex line(R"(timed run at [0-9.]+ s: player \([^)]*\), ghost \([^)]*\), ([0-9.]+) apart)");
    Apart apart;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        ++apart.lines;
        apart.largest = std::max(apart.largest, std::stod((*it)[1].str()));
    }
    return apart;
}

struct LoggedPosition {
    double seconds;
    glm::vec3 player;
};

// Where the player was at each whole second of the level's time, as the game logs it.
std::vector<LoggedPosition> playerPositions(const std::string& output) {
    static const std::regex line(R"(timed run at ([0-9.]+) s: player \(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\))");
    std::vector<LoggedPosition> positions;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        positions.push_back({std::stod((*it)[1].str()),
                             glm::vec3(std::stof((*it)[2].str()), std::stof((*it)[3].str()), std::stof((*it)[4].str()))});
    return positions;
}

void copyState(const GameFolder& from, const GameFolder& to) {
    for (const std::string file : {kGhostPath, kStateFolder + kBestTimesFileName}) to.writeFile(file, from.readFile(file));
}

BestTimeKey fixtureKey() { return {"level01.xml", levelContentHash(timerFixture("level01.xml"))}; }

}  // namespace

// The route recorded at 1/60 s, then run again at every frame pattern: the ghost stands
// where the player stands, within what the frame pattern changes of the route itself (the
// timer tests allow two steps of 1/60 s, at most 0.17 units of walking).
TEST(Ghost, TheGhostFollowsTheRouteItWasRecordedOnAtEveryFramePattern) {
    GameFolder recorded;
    const RunResult first = play(recorded, kSixty, timerFixture("route.txt"));
    ASSERT_TRUE(first.exited) << first.output;
    ASSERT_NE(first.output.find("ghost of level01.xml kept"), std::string::npos) << first.output;
    EXPECT_EQ(ghostDistances(first.output).lines, 0) << "a ghost before any best";
    const std::string kept = recorded.readFile(kGhostPath);
    const GhostReading reading = decodeGhostRun(kept, fixtureKey());
    ASSERT_TRUE(reading.run) << reading.problem;
    // From the first move to the hit: the level time's steps, one pose each, and the first.
    EXPECT_GT(reading.run->poses.size(), 4.6 * 60);
    // The kept poses are where the player was (the log's positions are rounded to 0.001).
    const std::vector<LoggedPosition> route = playerPositions(first.output);
    EXPECT_GE(route.size(), 4u) << first.output;
    for (const LoggedPosition& at : route) {
        const std::optional<GhostPose> pose = reading.run->poseAt(at.seconds);
        ASSERT_TRUE(pose) << at.seconds;
        EXPECT_LT(glm::length(pose->position - at.player), 0.002) << "at " << at.seconds << " s";
    }

    for (const Pattern& pattern : kReplayPatterns) {
        SCOPED_TRACE(pattern.name);
        GameFolder again;
        copyState(recorded, again);
        const RunResult replay = play(again, pattern, timerFixture("route.txt"));
        ASSERT_TRUE(replay.exited) << replay.output;
        EXPECT_NE(replay.output.find("ghost of the best run: " + std::to_string(reading.run->poses.size()) + " poses"),
                  std::string::npos) << replay.output;
        const Apart apart = ghostDistances(replay.output);
        std::printf("[ ghost    ] %s: %d seconds compared, ghost and player at most %.3f units apart\n", pattern.name,
                    apart.lines, apart.largest);
        EXPECT_GE(apart.lines, 4) << replay.output;
        EXPECT_LT(apart.largest, pattern.fixedFrameTime == kSixty.fixedFrameTime ? 0.01 : 0.25);
    }
    // The same route at the same frames is no better: the ghost file stays as it was.
    GameFolder same;
    copyState(recorded, same);
    const RunResult repeated = play(same, kSixty, timerFixture("route.txt"));
    EXPECT_EQ(repeated.output.find("ghost of level01.xml kept"), std::string::npos) << repeated.output;
    EXPECT_EQ(same.readFile(kGhostPath), kept);
}

// Faster than the kept best, but with the game slowed down: timed, no best and no ghost kept.
TEST(Ghost, AnAssistedRunKeepsNoGhost) {
    GameFolder folder;
    folder.writeFile("config.ini", "screen_width = 320\nscreen_height = 180\ngame_speed = 80\n");
    const RunResult assisted = play(folder, kSixty, timerFixture("route.txt"));
    ASSERT_TRUE(assisted.exited) << assisted.output;
    EXPECT_NE(assisted.output.find("assisted: not kept as a best"), std::string::npos) << assisted.output;
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/" + kGhostPath));
}

TEST(Ghost, ABrokenOrForeignGhostFileIsWarnedAboutAndIgnored) {
    GhostRun otherLevel;
    otherLevel.key = {"level02.xml", fixtureKey().hash};
    otherLevel.poses.resize(10);
    GhostRun changedLevel = otherLevel;
    changedLevel.key = {"level01.xml", fixtureKey().hash ^ 1};
    GhostRun good = otherLevel;
    good.key = fixtureKey();
    const std::string goodBytes = good.encode();
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not a ghost file", "hello\n", "not a ghost file of the game"},
        {"another level's ghost", otherLevel.encode(), "the ghost of another level"},
        {"the ghost of the level before it changed", changedLevel.encode(), "the ghost of another level"},
        {"cut short", goodBytes.substr(0, goodBytes.size() - 3), "cut short or damaged"},
        {"a later version's", std::regex_replace(goodBytes, std::regex("format 1"), "format 7"), "later version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        folder.writeFile(kGhostPath, c.bytes);
        // The player walks: a ghost would show once the timer runs.
        const RunResult result = play(folder, kSixty, "@2.3000 key press W\n@3.6000 key release W\n", {});
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(countOccurrences(result.output, "no ghost is shown"), 1) << result.output;
        EXPECT_NE(result.output.find(c.reason), std::string::npos) << result.output;
        EXPECT_EQ(ghostDistances(result.output).lines, 0);
        EXPECT_EQ(folder.readFile(kGhostPath), c.bytes) << "an unreadable file is left as it is";
    }
}

// A run that walks a little and stops, with the best run's ghost walking on ahead of it:
// the ghost is in the picture, and with ghost = false the picture is the one of a game
// that keeps no ghost at all.
TEST(Ghost, TheGhostIsDrawnAheadAndGhostFalseDrawsNone) {
    PrivateXServer display;
    ASSERT_TRUE(display.running());
    GameFolder recorded;
    const RunResult first = play(recorded, kSixty, timerFixture("route.txt"));
    ASSERT_NE(first.output.find("ghost of level01.xml kept"), std::string::npos) << first.output;

    // 3.3 s: a second after the first move, the ghost some five units ahead.
    const std::string shortWalk = "@0.0000 cursor 160 90\n@2.3000 key press W\n@2.4000 key release W\n";
    const Pattern shortRun = {"1/60 s", "0.0166667", 200};
    const std::string config = "screen_width = 320\nscreen_height = 180\nrender_scale = 1\n";
    struct Shot {
        const char* name;
        bool withGhostFile;
        const char* setting;
    } shots[] = {{"ghost", true, ""}, {"ghost-off", true, "ghost = false\n"}, {"no-ghost", false, ""}};
    std::vector<std::string> pictures;
    for (const Shot& shot : shots) {
        GameFolder folder;
        if (shot.withGhostFile) copyState(recorded, folder);
        folder.writeFile("config.ini", config + shot.setting);
        const RunResult result = play(folder, shortRun, shortWalk, {"--screenshot", "198:shot.png"});
        ASSERT_TRUE(result.exited) << result.output;
        const std::string picture = std::string(::testing::TempDir()) + "/ghost-" + shot.name + ".png";
        std::filesystem::copy_file(folder.path() + "/shot.png", picture, std::filesystem::copy_options::overwrite_existing);
        pictures.push_back(picture);
    }
    const double drawn = meanImageDifference(pictures[0], pictures[2]);
    const double off = meanImageDifference(pictures[1], pictures[2]);
    std::printf("[ ghost    ] mean difference from a game without a ghost: shown %.3f, ghost = false %.3f (%s)\n", drawn,
                off, pictures[0].c_str());
    EXPECT_GT(drawn, 0.2) << "the ghost is not in the picture";
    EXPECT_LT(off, 0.01) << "ghost = false still drew something";
}

// A run of more than ten minutes (seconds-long frames, so that it is quick to play): it
// stops recording on the way, with a line, and its best time is kept without a ghost.
TEST(Ghost, ARunLongerThanTenMinutesKeepsItsBestTimeButNoGhost) {
    GameFolder folder;
    folder.writeFile("level/level01.xml", timerFixture("level01.xml"));
    // The timer fixture's route, its throw after ten minutes at the curb.
    folder.writeFile("script.txt", "@0.0000 cursor 160 90\n@8.0000 key press W\n@10.0000 key release W\n"
                                   "@612.0000 cursor 145 90\n@613.0000 mouse press 1\n@614.0000 mouse release 1\n"
                                   "@616.0000 mouse press 0\n@617.0000 mouse release 0\n");
    const RunResult result = folder.runGame(
        {"1", "--hidden", "--no-draw", "--fixed-dt", "1", "--script", "script.txt", "--frames", "640"}, "", 600);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 2) << "the goal was not reached\n" << result.output;
    EXPECT_EQ(countOccurrences(result.output, "the run is longer than 10 minutes"), 1) << result.output;
    EXPECT_NE(result.output.find("best time of level01.xml kept"), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/" + kGhostPath));
}
