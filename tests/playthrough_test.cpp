// The shipped levels can be beaten: a scripted player (tests/fixtures/playthrough)
// plays each of levels 1-3 from the spawn point to the goal with the real binary,
// the launcher plays 1 -> 2 -> 3 -> 4 in a row with those scripts, and the level
// author's check finds every shipped level clean.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameRunner.h"

namespace {

namespace fs = std::filesystem;

// The scripts count frames of exactly this length; the jumps and throws are timed for it.
const char* const kFrameTime = "0.0166667";

struct Playthrough {
    int level;
    const char* script;     // under tests/fixtures/playthrough
    const char* levelFile;  // what the game must say it loads
    int frameLimit;         // a run that misses the goal ends here with code 0
};

// The goal ends level 1 at frame 2715, level 2 at 4199 and level 3 at 4075.
const Playthrough kPlaythroughs[] = {
    {1, "level01.txt", "level01.xml", 3000},
    {2, "level02.txt", "level02.xml", 4500},
    {3, "level03.txt", "level03.xml", 4400},
};

// Software rendering at 320 x 180 draws about 30 frames per second here; a loaded CI
// machine may be several times slower.
constexpr int kRunTimeoutSeconds = 420;

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(RIFT_FIXTURE_DIR) + "/playthrough/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The end of a long game log is where a failed run says what happened.
std::string lastLines(const std::string& text, size_t count = 40) {
    size_t at = text.size();
    for (size_t n = 0; n <= count && at != std::string::npos && at > 0; ++n) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

std::vector<std::string> launcherLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line == "start" || line.rfind("exit last code ", 0) == 0) lines.push_back(line);
    return lines;
}

// The scripted player plays level p.level from its spawn point; the goal ends the run
// with the next level's number.
void expectPlayedThrough(const Playthrough& p) {
    const std::string script = fixture(p.script);
    ASSERT_FALSE(script.empty()) << "missing fixture " << p.script;
    GameFolder folder;
    folder.writeFile("script.txt", script);
    // Played without drawing: the time-stamped cases draw every frame of each level at 1/10 s
    // and with the real clock, and a minute of level 3 drawn at 1/60 s costs two.
    const RunResult result = folder.runGame({std::to_string(p.level), "--fixed-dt", kFrameTime, "--script",
                                             "script.txt", "--frames", std::to_string(p.frameLimit), "--no-draw"},
                                            "", kRunTimeoutSeconds);
    ASSERT_TRUE(result.exited) << lastLines(result.output);
    EXPECT_NE(result.output.find(std::string("loading level ") + p.levelFile), std::string::npos);
    EXPECT_EQ(result.exitCode, p.level + 1) << "the goal was not reached within " << p.frameLimit << " frames\n"
                                            << lastLines(result.output);
}

}  // namespace

TEST(LevelPlaythrough, Level01IsBeatenFromTheSpawnPointAndLevel02Follows) { expectPlayedThrough(kPlaythroughs[0]); }

TEST(LevelPlaythrough, Level02IsBeatenFromTheSpawnPointAndLevel03Follows) { expectPlayedThrough(kPlaythroughs[1]); }

TEST(LevelPlaythrough, Level03IsBeatenFromTheSpawnPointAndTheSandboxFollows) { expectPlayedThrough(kPlaythroughs[2]); }

namespace {

// A time-stamped script with a detour: the events before `at` are kept, `detour` is played
// from `at` on, and every later event comes `delay` seconds later.
std::string withDetour(const std::string& script, double at, const std::string& detour, double delay) {
    std::istringstream in(script);
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(4);
    bool inserted = false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '@') {
            out << line << "\n";
            continue;
        }
        const size_t space = line.find(' ');
        const double t = std::stod(line.substr(1, space - 1));
        if (t < at) {
            out << line << "\n";
            continue;
        }
        if (!inserted) out << detour;
        inserted = true;
        out << "@" << t + delay << line.substr(space) << "\n";
    }
    return out.str();
}

// The level's timed route with `detour` at `at` seconds: the player falls into a death zone
// once, is back at `checkpoint` (never at the start), and the rest of the route, `delay`
// seconds late, still ends at the goal.
void expectFallBackToTheCheckpoint(int level, double at, const std::string& detour, double delay, int frames,
                                   const std::string& checkpoint) {
    GameFolder folder;
    char script[32];
    std::snprintf(script, sizeof script, "timed/level%02d.txt", level);
    folder.writeFile("script.txt", withDetour(fixture(script), at, detour, delay));
    const RunResult result = folder.runGame({std::to_string(level), "--fixed-dt", kFrameTime, "--script", "script.txt",
                                             "--frames", std::to_string(frames), "--no-draw"},
                                            "", kRunTimeoutSeconds);
    ASSERT_TRUE(result.exited) << lastLines(result.output);
    EXPECT_EQ(countOccurrences(result.output, "fell into a death zone: "), 1) << lastLines(result.output);
    EXPECT_NE(result.output.find("fell into a death zone: back to the checkpoint at " + checkpoint), std::string::npos)
        << lastLines(result.output);
    EXPECT_EQ(result.output.find("back to the start"), std::string::npos);
    EXPECT_EQ(result.exitCode, level + 1) << "the goal was not reached after the fall\n" << lastLines(result.output);
}

}  // namespace

// Level 1's route with a fall after the first checkpoint (at z -57, beyond the gaps): at the
// wall where the route turns right the player walks left off the floor into the lava, is back
// at the checkpoint, not at the start, walks to the wall again, and the rest of the route,
// five seconds late, still ends at the goal.
TEST(LevelPlaythrough, Level01AfterAFallPastTheFirstCheckpointGoesOnFromThere) {
    // Left off the floor's edge (x -3), A let go in the air, the fall straight down; then from
    // the checkpoint to the wall again before the route goes on.
    const std::string detour =
        "@15.0000 key release W\n@15.0000 key press A\n@16.0000 key release A\n@17.5000 key press W\n";
    expectFallBackToTheCheckpoint(1, 15.0, detour, 5.0, 3600, "vec3(0.000000, 4.400000, -57.000000)");
}

// Level 2's route with a fall after the first checkpoint (on the upper floor, z -31.5): at the
// first crossing the player jumps without placing the platform and drops into the gap, is back
// at the checkpoint, not at the start, walks to the edge again, and the rest of the route,
// 4.79 seconds late, still ends at the goal.
TEST(LevelPlaythrough, Level02AfterAFallPastTheFirstCheckpointGoesOnFromThere) {
    // A full jump from the edge with no platform, W let go over the gap; W again once the
    // player stands at the checkpoint, which brings the player to the edge 4.79 s late.
    const std::string detour = "@11.7500 key press SPACE\n@12.3000 key release W\n@12.3500 key release SPACE\n"
                               "@15.0000 key press W\n";
    expectFallBackToTheCheckpoint(2, 11.75, detour, 4.79, 4800, "vec3(0.000000, 10.100000, -31.500000)");
}

// Level 2's route with a fall among the pillars: from the first pillar the player jumps without
// placing the platform, drops into the lava, is back at the yard's checkpoint (z -101), where the
// drop from the cliff lands, and crosses to the first pillar again; the rest of the route, 6.55 s
// late (the route passes z -101 at 28.95 s, W is pressed there again at 35.5 s), ends at the goal.
TEST(LevelPlaythrough, Level02AfterAFallAmongThePillarsGoesOnFromTheYard) {
    const std::string detour = "@32.0900 key press SPACE\n@32.6000 key release W\n@32.7000 key release SPACE\n"
                               "@35.5000 key press W\n"
                               "@36.3400 key press SPACE\n@36.7700 key release SPACE\n@36.8900 key press SPACE\n"
                               "@36.9400 key release SPACE\n@37.1100 key press SPACE\n@37.7100 key release SPACE\n";
    expectFallBackToTheCheckpoint(2, 32.09, detour, 6.55, 4900, "vec3(0.000000, 18.100000, -101.000000)");
}

// Level 2's shortcut (over three stones from the corridor's corner, skipping the crossing to
// the bastion) is a real way through and a faster one: the main route's goal ends the run at
// frame 4199, the shortcut's before frame 4120.
TEST(LevelPlaythrough, Level02ByTheShortcutIsBeatenSoonerThanByTheMainRoute) {
    GameFolder folder;
    folder.writeFile("script.txt", fixture("timed/level02-shortcut.txt"));
    const RunResult result = folder.runGame(
        {"2", "--fixed-dt", kFrameTime, "--script", "script.txt", "--frames", "4120", "--no-draw"}, "",
        kRunTimeoutSeconds);
    ASSERT_TRUE(result.exited) << lastLines(result.output);
    EXPECT_EQ(result.exitCode, 3) << "the shortcut did not reach the goal by frame 4120\n" << lastLines(result.output);
}

// Level 3's route with a fall after the second checkpoint (on the floor after the circling
// stones, at x 54.5): instead of turning along -z at the wall the player walks left off the
// floor into the pit, is back at that checkpoint, walks to the wall again and goes on one
// turn of the third circling stone (11.25 s) late, so that it still comes round on time.
TEST(LevelPlaythrough, Level03AfterAFallPastTheSecondCheckpointGoesOnFromThere) {
    const std::string detour =
        "@29.0000 key release D\n@29.0000 key press A\n@30.6000 key release A\n@32.5000 key press D\n";
    expectFallBackToTheCheckpoint(3, 29.0, detour, 11.25, 5200, "vec3(54.500000, 1.100000, -14.500000)");
}

// Level 3's shortcut (a narrow beam past the circling and spinning stones) is a route of its
// own: it catches the third circling stone one turn before the main route and ends the level.
TEST(LevelPlaythrough, Level03ByTheShortcut) {
    GameFolder folder;
    folder.writeFile("script.txt", fixture("timed/level03-shortcut.txt"));
    const RunResult result = folder.runGame(
        {"3", "--fixed-dt", kFrameTime, "--script", "script.txt", "--frames", "4000", "--no-draw"}, "",
        kRunTimeoutSeconds);
    ASSERT_TRUE(result.exited) << lastLines(result.output);
    EXPECT_EQ(result.output.find("fell into a death zone"), std::string::npos) << lastLines(result.output);
    EXPECT_EQ(result.exitCode, 4) << "the shortcut did not end the level\n" << lastLines(result.output);
}

namespace {

// The time-stamped scripts (tests/fixtures/playthrough/timed) at the frame times players
// get: a software renderer at full size, a fast PC, frames of uneven length, and whatever
// this machine draws.
enum class Clock { Fixed, Uneven, Real };

struct FrameRate {
    const char* name;
    Clock clock;
    const char* fixedFrameTime;  // Clock::Fixed only
    int frameLimit;              // a safety net only: each script stops itself with Escape
    bool draw;                   // the picture is not what these cases check; drawing thousands of
                                 // frames in software would cost minutes each
};

const FrameRate kFrameRates[] = {
    {"TenFramesPerSecond", Clock::Fixed, "0.1", 900, true},
    {"OneHundredFortyFourFramesPerSecond", Clock::Fixed, "0.00694444", 13000, false},
    {"UnevenFrames", Clock::Uneven, nullptr, 3300, false},
    {"RealClock", Clock::Real, nullptr, 0, true},  // the frame times are what drawing takes here
};

// Frames as a machine that is sometimes busy draws them: mostly fast, now and then a
// tenth of a second, never in step with the script's moves.
const double kUnevenFrameTimes[] = {1.0 / 144, 1.0 / 60, 1.0 / 144, 1.0 / 30, 1.0 / 90, 0.1, 1.0 / 60};

std::string unevenFrameTimes(int frames) {
    std::string lines;
    char line[64];
    for (int frame = 0; frame < frames; ++frame) {
        const size_t count = sizeof kUnevenFrameTimes / sizeof kUnevenFrameTimes[0];
        std::snprintf(line, sizeof line, "%d dt %.9f\n", frame, kUnevenFrameTimes[frame % count]);
        lines += line;
    }
    return lines;
}

struct RatePlaythrough {
    const Playthrough* level;
    const FrameRate* rate;
};

// What CTest shows beside the test's name.
void PrintTo(const RatePlaythrough& c, std::ostream* out) {
    *out << "level " << c.level->level << " at " << c.rate->name;
}

class PlaythroughAtFrameRate : public ::testing::TestWithParam<RatePlaythrough> {};

std::vector<RatePlaythrough> everyLevelAtEveryRate() {
    std::vector<RatePlaythrough> cases;
    for (const FrameRate& rate : kFrameRates)
        for (const Playthrough& level : kPlaythroughs) cases.push_back({&level, &rate});
    return cases;
}

// What the machine's speed decided in a recorded session: its frame times ("dt" lines) and
// the physics steps of each frame ("steps" lines), as script lines; frames counts the frames.
std::string machineLines(const std::string& recording, int& frames) {
    std::istringstream in(recording);
    std::string lines;
    frames = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string frame, kind;
        if (words >> frame >> kind && (kind == "dt" || kind == "steps")) {
            lines += line + "\n";
            if (kind == "dt") ++frames;
        }
    }
    return lines;
}

double longestFrame(const std::string& lines) {
    std::istringstream in(lines);
    double longest = 0.0;
    bool first = true;  // frame 0's "dt" is the clock's reading at start-up, not a frame's length
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string frame, kind;
        double seconds = 0.0;
        if (words >> frame >> kind >> seconds && kind == "dt") {
            if (!first) longest = std::max(longest, seconds);
            first = false;
        }
    }
    return longest;
}

}  // namespace

// Fixed and uneven frame times: the script beats the level. With the real clock the frame
// times are whatever this machine gives; a busy machine draws a frame of a fifth of a second
// just when a hop needs a fast one, so whether the goal is reached says nothing about the game.
// What the real clock changes is only where the frames fall (and how many physics steps a slow
// frame affords): the session, played again with the very frame times and steps it recorded,
// must end as the real-clock session ended. A game that read the clock anywhere but at the
// frame start, or whose result depended on the machine's speed in another way, ends differently.
TEST_P(PlaythroughAtFrameRate, EveryLevelIsBeatenFromTheSpawnPoint) {
    const Playthrough& p = *GetParam().level;
    const FrameRate& rate = *GetParam().rate;
    const std::string script = fixture(std::string("timed/") + p.script);
    ASSERT_FALSE(script.empty()) << "missing fixture timed/" << p.script;
    GameFolder folder;
    std::vector<std::string> arguments = {std::to_string(p.level), "--script", "script.txt"};
    switch (rate.clock) {
        case Clock::Fixed:
            folder.writeFile("script.txt", script);
            for (const char* option : {"--fixed-dt", rate.fixedFrameTime}) arguments.push_back(option);
            break;
        case Clock::Uneven: folder.writeFile("script.txt", script + unevenFrameTimes(rate.frameLimit)); break;
        case Clock::Real:
            folder.writeFile("script.txt", script);
            for (const char* option : {"--record", "clock.txt"}) arguments.push_back(option);
            break;
    }
    if (rate.frameLimit > 0) {
        arguments.push_back("--frames");
        arguments.push_back(std::to_string(rate.frameLimit));
    }
    if (!rate.draw) arguments.push_back("--no-draw");
    const RunResult result = folder.runGame(arguments, "", kRunTimeoutSeconds);
    ASSERT_TRUE(result.exited) << lastLines(result.output);
    EXPECT_NE(result.output.find(std::string("loading level ") + p.levelFile), std::string::npos);
    if (rate.clock != Clock::Real) {
        EXPECT_EQ(result.exitCode, p.level + 1) << "the goal was not reached\n" << lastLines(result.output);
        return;
    }

    int frames = 0;
    const std::string machine = machineLines(folder.readFile("clock.txt"), frames);
    ASSERT_GT(frames, 0) << "nothing was recorded";
    std::printf("the real clock: %d frames, longest %.3f s, %s\n", frames, longestFrame(machine),
                result.exitCode == p.level + 1 ? "the goal was reached" : "the goal was missed");
    EXPECT_TRUE(result.exitCode == p.level + 1 || result.exitCode == 0)
        << "neither the goal nor the script's Escape ended the run\n" << lastLines(result.output);
    folder.writeFile("replay.txt", script + machine);
    // The recorded frame times and steps decide the game; drawing them again would only cost time.
    const RunResult replay = folder.runGame({std::to_string(p.level), "--script", "replay.txt", "--frames",
                                             std::to_string(frames + 1), "--no-draw"},
                                            "", kRunTimeoutSeconds);
    ASSERT_TRUE(replay.exited) << lastLines(replay.output);
    EXPECT_EQ(replay.exitCode, result.exitCode)
        << "the same frame times ended the session differently\nwith the real clock:\n"
        << lastLines(result.output) << "\nplayed again:\n" << lastLines(replay.output);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlaythroughAtFrameRate, ::testing::ValuesIn(everyLevelAtEveryRate()),
                         [](const ::testing::TestParamInfo<RatePlaythrough>& info) {
                             return "Level0" + std::to_string(info.param.level->level) + "At" + info.param.rate->name;
                         });

namespace {

// The same levels with a game controller alone (tests/fixtures/playthrough/pad): no key, no
// mouse, no pointer in the script; each script quits with Back held if it misses.
struct PadRate {
    const char* name;
    const char* fixedFrameTime;
    int frameLimit;  // a safety net only
};
const PadRate kPadRates[] = {
    {"TenFramesPerSecond", "0.1", 900},
    {"SixtyFramesPerSecond", "0.0166667", 5400},
    {"OneHundredFortyFourFramesPerSecond", "0.00694444", 13000},
};

struct PadPlaythrough {
    const Playthrough* level;
    const PadRate* rate;
};
void PrintTo(const PadPlaythrough& c, std::ostream* out) { *out << "level " << c.level->level << " at " << c.rate->name; }

class PadPlaythroughAtFrameRate : public ::testing::TestWithParam<PadPlaythrough> {};

std::vector<PadPlaythrough> everyLevelWithThePad() {
    std::vector<PadPlaythrough> cases;
    for (const PadRate& rate : kPadRates)
        for (const Playthrough& level : kPlaythroughs) cases.push_back({&level, &rate});
    return cases;
}

}  // namespace

TEST_P(PadPlaythroughAtFrameRate, EveryLevelIsBeatenWithTheControllerAlone) {
    const Playthrough& p = *GetParam().level;
    const PadRate& rate = *GetParam().rate;
    const std::string script = fixture(std::string("pad/") + p.script);
    ASSERT_FALSE(script.empty()) << "missing fixture pad/" << p.script;
    for (const char* other : {" key ", " mouse ", " cursor "})
        ASSERT_EQ(script.find(other), std::string::npos) << "the pad's script uses" << other;
    GameFolder folder;
    folder.writeFile("script.txt", script);
    const RunResult result =
        folder.runGame({std::to_string(p.level), "--script", "script.txt", "--fixed-dt", rate.fixedFrameTime,
                        "--frames", std::to_string(rate.frameLimit), "--no-draw"},
                       "", kRunTimeoutSeconds);
    ASSERT_TRUE(result.exited) << lastLines(result.output);
    EXPECT_NE(result.output.find(std::string("loading level ") + p.levelFile), std::string::npos);
    EXPECT_EQ(result.exitCode, p.level + 1) << "the goal was not reached\n" << lastLines(result.output);
}

INSTANTIATE_TEST_SUITE_P(Levels, PadPlaythroughAtFrameRate, ::testing::ValuesIn(everyLevelWithThePad()),
                         [](const ::testing::TestParamInfo<PadPlaythrough>& info) {
                             return "Level0" + std::to_string(info.param.level->level) + "At" + info.param.rate->name;
                         });

TEST(PadQuit, BackHeldForASecondQuitsTheLevelAtEveryFrameRate) {
    // Held from 1 s: the run ends at 2 s, as Escape ends it; let go early, nothing ends.
    for (const PadRate& rate : kPadRates) {
        GameFolder folder;
        folder.writeFile("script.txt", "@1.0 pad press BACK\n");
        const RunResult held = folder.runGame({"1", "--script", "script.txt", "--fixed-dt", rate.fixedFrameTime,
                                               "--frames", std::to_string(rate.frameLimit), "--record", "run.txt"},
                                              "", kRunTimeoutSeconds);
        ASSERT_TRUE(held.exited) << lastLines(held.output);
        EXPECT_EQ(held.exitCode, 0) << rate.name;
        const double frameTime = std::stod(rate.fixedFrameTime);
        const int frames = countOccurrences(folder.readFile("run.txt"), " dt ");
        EXPECT_NEAR(frames * frameTime, 2.0, 2.5 * frameTime) << rate.name << ": " << frames << " frames";
        folder.writeFile("script.txt", "@1.0 pad press BACK\n@1.8 pad release BACK\n@2.1 key press 2\n");
        const RunResult early = folder.runGame({"1", "--script", "script.txt", "--fixed-dt", rate.fixedFrameTime,
                                                "--frames", std::to_string(rate.frameLimit)},
                                               "", kRunTimeoutSeconds);
        ASSERT_TRUE(early.exited) << lastLines(early.output);
        EXPECT_EQ(early.exitCode, 2) << rate.name << ": Back let go after 0.8 s must not quit";
    }
}

TEST(LauncherChain, TheLauncherPlaysLevelsOneToFourInARowAndStopsOnTheFinalEscape) {
    GameFolder folder;
    // bin/riftgame becomes a stand-in that plays the real game with the script of the level asked for.
    fs::create_symlink(fs::path(RIFT_GAME_DIR) / "bin" / "riftgame", fs::path(folder.path()) / "bin" / "riftgame.real");
    std::string frameLimits;
    for (const Playthrough& p : kPlaythroughs) {
        folder.writeFile("scripts/level" + std::to_string(p.level) + ".txt", fixture(p.script));
        frameLimits += std::to_string(p.level) + ") frames=" + std::to_string(p.frameLimit) + ";; ";
    }
    folder.writeFile("scripts/level4.txt", "# the sandbox: look around for a second, then stop\n"
                                           "60 key press ESCAPE\n61 key release ESCAPE\n");
    folder.writeFile("bin/riftgame", std::string("#!/bin/sh\n") + "case \"$1\" in " + frameLimits +
                                         "*) frames=300;; esac\n"
                                         "exec ./bin/riftgame.real \"$1\" --fixed-dt " +
                                         kFrameTime + " --script \"scripts/level$1.txt\" --frames \"$frames\" --no-draw\n");
    fs::permissions(fs::path(folder.path()) / "bin" / "riftgame", fs::perms::owner_all);

    const RunResult result = folder.run("riftstart", {}, "", 3 * kRunTimeoutSeconds);
    ASSERT_TRUE(result.exited) << lastLines(result.output);
    EXPECT_EQ(result.exitCode, 0);
    const std::vector<std::string> expected = {"start", "exit last code 2", "exit last code 3", "exit last code 4",
                                               "exit last code 0"};
    EXPECT_EQ(launcherLines(result.output), expected) << lastLines(result.output);

    // the four level files, in the order they were played
    size_t from = 0;
    for (const char* line : {"loading level level01.xml", "loading level level02.xml", "loading level level03.xml",
                             "loading level testlevel.xml"}) {
        const size_t at = result.output.find(line, from);
        EXPECT_NE(at, std::string::npos) << line;
        if (at != std::string::npos) from = at;
    }
}

TEST(LevelCheckCommand, EveryShippedLevelIsCleanWhenCheckedFromTheGameFolder) {
    GameFolder folder;
    for (const char* level : {"level01.xml", "level02.xml", "level03.xml", "testlevel.xml"}) {
        SCOPED_TRACE(level);
        const std::string path = std::string("level/") + level;
        const RunResult result = folder.runGame({"--check-level", path}, "", 120);
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output, path + ": no problems found\n");
    }
}

TEST(LevelCheckCommand, ABrokenLevelIsReportedProblemByProblemWithStatusOne) {
    // Four mistakes, one per object, and no start point; the models are the shipped ones.
    const std::string brokenLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<level xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <offset><x>0</x><y>0</y><z>0</z></offset>
  <elements>
    <object>
      <name>tessarite</name>
      <pos><x>0</x><y>1.3</y><z>-6</z></pos>
      <rot><x>0</x><y>0</y><z>0</z></rot>
      <scale><x>1</x><y>1</y><z>1</z></scale>
      <weight>five</weight>
      <shader>LambertPhongNormal</shader>
      <boxShape><size><x>1.6</x><y>2.4</y><z>1.6</z></size></boxShape>
      <updateModule xsi:type="Tessarite" />
    </object>
    <object>
      <name>crate</name>
      <pos><x>2</x><y>0.5</y><z>-2</z></pos>
      <rot><x>0</x><y>0</y><z>0</z></rot>
      <scale><x>1</x><y>1</y><z>1</z></scale>
      <weight>0</weight>
      <shader>Phong</shader>
    </object>
    <object>
      <name>statue</name>
      <pos><x>-2</x><y>0</y><z>-2</z></pos>
      <rot><x>0</x><y>0</y><z>0</z></rot>
      <scale><x>1</x><y>1</y><z>1</z></scale>
      <weight>0</weight>
      <shader>LambertPhong</shader>
    </object>
    <object>
      <name>null</name>
      <pos><x>0</x><y>4</y><z>0</z></pos>
      <rot><x>0</x><y>0</y><z>0</z></rot>
      <scale><x>1</x><y>1</y><z>1</z></scale>
      <weight>0</weight>
      <shader>None</shader>
      <updateModule xsi:type="PointLight">
        <quadratic>0.032</quadratic><linear>0.09</linear><constant>1</constant>
        <rotating>false</rotating><speed>0</speed><radius>0</radius>
        <axis><x>0</x><y>1</y><z>0</z></axis>
      </updateModule>
    </object>
  </elements>
</level>
)";
    GameFolder folder;
    folder.writeFile("level/broken.xml", brokenLevel);
    const RunResult result = folder.runGame({"--check-level", "level/broken.xml"}, "", 120);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 1) << result.output;
    // every problem on a line of its own, the reading problems and the file problems in any order
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    const std::vector<std::string> expected = {
        "level/broken.xml: no PlayerStartPoint: the player has no spawn point",
        "level/broken.xml: object 0 (tessarite): <weight> is not a number: five (invalid stof argument)",
        "level/broken.xml: object 1 (crate): <shader> names no lighting program: Phong",
        "level/broken.xml: object 2 (statue): model file models/statue/statue.obj is missing",
        "level/broken.xml: object 3 (null): <updateModule><color> is missing",
    };
    EXPECT_EQ(lines, expected) << result.output;
}

namespace {

// Level 1's script with the pointer somewhere else and touched for the first time
// later on: the window system's first report (at `firstFrame`, at (x, y)) only says
// where the pointer rests, and each later position keeps its offset from it.
std::string withFirstCursorAt(const std::string& script, int firstFrame, int x, int y) {
    std::istringstream in(script);
    std::ostringstream out;
    out << firstFrame << " cursor " << x << " " << y << "\n";
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int frame = 0;
        std::string kind;
        double cx = 0, cy = 0;
        if ((words >> frame >> kind >> cx >> cy) && kind == "cursor") {
            if (frame <= firstFrame) continue;  // the pointer had not moved yet
            out << frame << " cursor " << cx - 160 + x << " " << cy - 90 + y << "\n";
        } else {
            out << line << "\n";
        }
    }
    return out.str();
}

struct FirstCursor {
    const char* name;
    int frame, x, y;
};
void PrintTo(const FirstCursor& c, std::ostream* os) { *os << c.name; }

class Level01WithTheFirstCursorLater : public ::testing::TestWithParam<FirstCursor> {};

}  // namespace

TEST_P(Level01WithTheFirstCursorLater, IsBeatenAllTheSame) {
    const FirstCursor& c = GetParam();
    GameFolder folder;
    folder.writeFile("script.txt", withFirstCursorAt(fixture("level01.txt"), c.frame, c.x, c.y));
    // Hidden: a window without the focus gets no report of its own from the window system,
    // so the script's first one is the first.
    const RunResult result = folder.runGame({"1", "--hidden", "--fixed-dt", kFrameTime, "--script", "script.txt",
                                             "--frames", std::to_string(kPlaythroughs[0].frameLimit), "--no-draw"},
                                            "", kRunTimeoutSeconds);
    ASSERT_TRUE(result.exited) << lastLines(result.output);
    EXPECT_EQ(result.exitCode, 2) << "the goal was not reached: the first cursor report turned the view\n"
                                  << lastLines(result.output);
}

INSTANTIATE_TEST_SUITE_P(Pointer, Level01WithTheFirstCursorLater,
                         ::testing::Values(FirstCursor{"AtFrame200NearTheBottomLeft", 200, 12, 170},
                                           FirstCursor{"AtFrame320NearTheTopRight", 320, 300, 8}),
                         [](const ::testing::TestParamInfo<FirstCursor>& info) { return info.param.name; });
