// The level timer in the real game: the same route gives the same time at every frame
// pattern players get, a pause adds nothing, a restart from the pause screen starts a
// fresh attempt, and the best time is kept between runs only when it improves and only
// without an assist. The route is the short timer fixture (a few seconds of play).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BestTimes.h"
#include "support/GameRunner.h"
#include "support/TestFiles.h"

namespace {

std::string timerFixture(const std::string& name) { return readText(std::string(RIFT_FIXTURE_DIR) + "/timer/" + name); }

// Frames as a busy machine draws them: the playthrough tests' pattern (a cycle of 23/120 s).
const double kUnevenFrameTimes[] = {1.0 / 144, 1.0 / 60, 1.0 / 144, 1.0 / 30, 1.0 / 90, 0.1, 1.0 / 60};

std::string unevenFrameTimes(int frames) {
    std::string lines;
    char line[64];
    for (int frame = 0; frame < frames; ++frame) {
        std::snprintf(line, sizeof line, "%d dt %.9f\n", frame, kUnevenFrameTimes[frame % 7]);
        lines += line;
    }
    return lines;
}

struct TimedRun {
    RunResult result;
    std::optional<long> sixtieths;  // from the game's "level time" line
};

// "level time 0:03.91 (3.9167 s, 235 steps of 1/60 s)": the steps.
std::optional<long> loggedSteps(const std::string& output) {
    const size_t at = output.find("level time ");
    if (at == std::string::npos) return std::nullopt;
    const size_t open = output.find(" s, ", at);
    if (open == std::string::npos) return std::nullopt;
    return std::strtol(output.c_str() + open + 4, nullptr, 10);
}

struct Pattern {
    const char* name;
    const char* fixedFrameTime;  // nullptr: the uneven frames
    int frames;                  // enough for the goal's 3 s after the hit
};

TimedRun playRoute(GameFolder& folder, const Pattern& pattern, const std::string& extraScript = "",
                   const std::vector<std::string>& extraArguments = {}) {
    folder.writeFile("level/level01.xml", timerFixture("level01.xml"));
    std::string script = timerFixture("route.txt") + extraScript;
    std::vector<std::string> arguments = {"1", "--hidden", "--no-draw", "--script", "script.txt", "--frames",
                                          std::to_string(pattern.frames)};
    if (pattern.fixedFrameTime) {
        arguments.push_back("--fixed-dt");
        arguments.push_back(pattern.fixedFrameTime);
    } else {
        script += unevenFrameTimes(pattern.frames);
    }
    for (const std::string& argument : extraArguments) arguments.push_back(argument);
    folder.writeFile("script.txt", script);
    TimedRun run;
    run.result = folder.runGame(arguments, "", 600);
    run.sixtieths = loggedSteps(run.result.output);
    return run;
}

const Pattern kSixty = {"1/60 s", "0.0166667", 700};
const Pattern kPatterns[] = {
    {"1/10 s", "0.1", 120},
    kSixty,
    {"1/144 s", "0.00694444", 1650},
    {"uneven frames", nullptr, 1000},
};

std::string bestTimesText(const GameFolder& folder) {
    return readText(folder.path() + "/" + kStateHome + "/riftgame/" + kBestTimesFileName);
}

}  // namespace

TEST(LevelTimer, TheSameRouteTakesTheSameTimeAtEveryFramePattern) {
    std::vector<long> times;
    for (const Pattern& pattern : kPatterns) {
        GameFolder folder;
        const TimedRun run = playRoute(folder, pattern);
        ASSERT_TRUE(run.result.exited) << pattern.name << "\n" << run.result.output;
        EXPECT_EQ(run.result.exitCode, 2) << pattern.name << ": the goal was not reached";
        ASSERT_TRUE(run.sixtieths) << pattern.name << ": no level time logged\n" << run.result.output;
        const size_t line = run.result.output.find("level time ");
        std::printf("[ timer    ] %s: %s\n", pattern.name,
                    run.result.output.substr(line, run.result.output.find('\n', line) - line).c_str());
        times.push_back(*run.sixtieths);
    }
    // From the first move (2.3 s) to the throw (6.9 s) and the ball's flight.
    EXPECT_GT(times[1], 4.6 * 60);
    EXPECT_LT(times[1], 6.0 * 60);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_LE(std::labs(times[i] - times[1]), 2) << kPatterns[i].name << " against 1/60 s";
}

// Paused from 4.5 s to 5.5 s of play: the throw comes as late in the script, but a
// second less of the level has passed when it does.
TEST(LevelTimer, APauseAddsNothing) {
    for (const Pattern& pattern : {kPatterns[0], kSixty}) {
        GameFolder plain, paused;
        const TimedRun without = playRoute(plain, pattern);
        const TimedRun with = playRoute(paused, pattern, "@4.5000 key press P\n@4.6000 key release P\n"
                                                         "@5.5000 key press P\n@5.6000 key release P\n");
        ASSERT_TRUE(without.sixtieths && with.sixtieths) << pattern.name << "\n" << with.result.output;
        EXPECT_NE(with.result.output.find("game paused"), std::string::npos);
        EXPECT_LE(std::labs(*with.sixtieths - (*without.sixtieths - 60)), 2) << pattern.name;
    }
}

// R goes back to the start and keeps the clock running; the pause screen's "Restart level"
// starts a fresh attempt, timed from the next first move.
TEST(LevelTimer, RespawnKeepsTheClockAndRestartStartsAfresh) {
    GameFolder plain, respawned, restarted;
    const TimedRun without = playRoute(plain, kSixty);
    ASSERT_TRUE(without.sixtieths) << without.result.output;
    // R in the walk (at 2.6 s) sends the player back, whom the walk still brings to the curb.
    const TimedRun withRespawn = playRoute(respawned, kSixty, "@2.6000 key press R\n@2.6500 key release R\n");
    ASSERT_TRUE(withRespawn.sixtieths) << withRespawn.result.output;
    EXPECT_LE(std::labs(*withRespawn.sixtieths - *without.sixtieths), 2) << "R reset the timer";
    // Walk a little from 0.5 s, then Restart level (P, Down, Enter) at 1.0 s: the timer waits
    // again, and the route's own first move at 2.3 s starts it.
    const TimedRun withRestart = playRoute(restarted, kSixty,
                                           "@0.5000 key press S\n@0.6000 key release S\n"
                                           "@1.0000 key press P\n@1.0500 key release P\n"
                                           "@1.1000 key press DOWN\n@1.1500 key release DOWN\n"
                                           "@1.2000 key press ENTER\n@1.2500 key release ENTER\n");
    ASSERT_TRUE(withRestart.sixtieths) << withRestart.result.output;
    EXPECT_NE(withRestart.result.output.find("level restarted"), std::string::npos) << withRestart.result.output;
    EXPECT_LE(std::labs(*withRestart.sixtieths - *without.sixtieths), 2) << "the restart did not start afresh";
}

// The best time is written at the goal when it improves, and only then; a run with the
// game slowed down is timed but keeps no best.
TEST(LevelTimer, TheBestTimeIsKeptOnlyWhenItImproves) {
    GameFolder folder;
    const TimedRun first = playRoute(folder, kSixty);
    ASSERT_TRUE(first.sixtieths) << first.result.output;
    const std::string kept = bestTimesText(folder);
    EXPECT_NE(kept.find("level01.xml "), std::string::npos) << kept;
    EXPECT_NE(first.result.output.find("best time of level01.xml kept"), std::string::npos);

    // The same route again is no improvement: the file stays as it was.
    const TimedRun again = playRoute(folder, kSixty);
    ASSERT_TRUE(again.sixtieths) << again.result.output;
    EXPECT_EQ(again.result.output.find("best time of level01.xml kept"), std::string::npos);
    EXPECT_EQ(bestTimesText(folder), kept);

    // Faster (the throw 1.5 s sooner), but assisted: timed, said so, not kept.
    folder.writeFile("config.ini", "screen_width = 320\nscreen_height = 180\ngame_speed = 80\n");
    const TimedRun assisted = playRoute(folder, kSixty, "@5.4000 mouse press 0\n@5.4500 mouse release 0\n");
    ASSERT_TRUE(assisted.sixtieths) << assisted.result.output;
    EXPECT_NE(assisted.result.output.find("assisted: not kept as a best"), std::string::npos) << assisted.result.output;
    EXPECT_EQ(bestTimesText(folder), kept);
}

// The shipped level 1's medal times are set from its scripted route: the route earns gold,
// by a little (a player who knows the level can match it).
TEST(LevelTimer, TheScriptedRouteOfLevelOneEarnsGoldByALittle) {
    GameFolder folder;
    folder.writeFile("script.txt", readText(std::string(RIFT_FIXTURE_DIR) + "/playthrough/timed/level01.txt"));
    const RunResult result =
        folder.runGame({"1", "--hidden", "--no-draw", "--fixed-dt", "0.1", "--script", "script.txt", "--frames", "600"},
                       "", 600);
    ASSERT_TRUE(result.exited) << result.output;
    const std::optional<long> steps = loggedSteps(result.output);
    ASSERT_TRUE(steps) << result.output;
    const std::string level = readText(std::string(RIFT_GAME_DIR) + "/level/level01.xml");
    const size_t at = level.find("<times gold=\"");
    ASSERT_NE(at, std::string::npos) << "level 1 has no medal times";
    const double gold = std::strtod(level.c_str() + at + 13, nullptr);
    EXPECT_LE(*steps / 60.0, gold);
    EXPECT_GT(*steps / 60.0, gold - 5.0) << "gold is far above the route: too easy";
}
