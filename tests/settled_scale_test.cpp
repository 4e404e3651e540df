// A level starts at the render scale render_scale = auto settled on in its last run: the
// scale is kept in the player's state folder per level, window size and target frame
// rate; a missing, stale or broken file means a start at full scale; the controller
// seeded there still moves both ways. Real files in a folder of the test's own; the
// whole round trip through the real game under Xvfb.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/run/SettledScaleMemory.h"
#include "core/RenderScale.h"
#include "core/SettledScales.h"
#include "platform/PlayerFiles.h"
#include "support/GameRunner.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRenderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
const std::string kHeader = "renderer = llvmpipe (LLVM 15.0.6, 256 bits)\n";

// A state home of the test's own; XDG_STATE_HOME points there while the test runs.
class SettledScale : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rift-settled-scale-XXXXXX";
        root = mkdtemp(pattern);
        environment.emplace("XDG_STATE_HOME", (root / "state").string());
    }
    void TearDown() override {
        environment.reset();
        chmod((root / "state" / "riftgame").c_str(), 0755);
        fs::remove_all(root);
    }
    fs::path file() const { return root / "state" / "riftgame" / kSettledScalesFileName; }
    SettledScaleMemory memory(const std::string& level = "level01.xml", int width = 1280, int height = 720,
                              const std::string& renderer = kRenderer) const {
        return SettledScaleMemory(file(), level, width, height, renderer);
    }

    fs::path root;
    std::optional<ScopedEnvironmentVariable> environment;
};

// Plays frames of `dt` seconds at `scale` into the memory for `seconds` of game time, then
// pauses (or ends the level), where the memory writes.
void playAt(SettledScaleMemory& memory, float scale, float dt, float seconds, float targetFps = 30.0f) {
    for (float t = 0.0f; t < seconds; t += dt) memory.follow(scale, targetFps, dt);
    memory.writeSettled();
}

}  // namespace

TEST_F(SettledScale, TheFileLiesInThePlayersStateFolder) {
    EXPECT_EQ(settledScalesFile(), file());
    const char* home = std::getenv("HOME");
    // XDG's base directory rules: a relative or empty XDG_STATE_HOME is ignored.
    for (const char* ignored : {"relative/state", ""}) {
        setenv("XDG_STATE_HOME", ignored, 1);
        if (home && *home)
            EXPECT_EQ(settledScalesFile(), fs::path(home) / ".local" / "state" / "riftgame" / kSettledScalesFileName)
                << '"' << ignored << '"';
    }
    // Its own folder, apart from the settings.
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    EXPECT_NE(platform::playerStateFolder(), platform::playerSettingsFolder());
}

TEST_F(SettledScale, ASettledScaleIsWrittenAndTheNextRunOfTheLevelReadsIt) {
    {
        SettledScaleMemory run = memory();
        EXPECT_EQ(run.recall(30.0f), std::nullopt);  // no file yet: full scale
        playAt(run, 0.42f, 0.1f, 6.0f);
    }
    EXPECT_EQ(readText(file()),
              "# The render scale each level settled on with render_scale = auto, per window size and\n"
              "# target frame rate: the next start of the level begins there instead of at full scale.\n"
              "# riftgame writes this file; deleting it (or a line) starts those levels at full scale.\n"
              "renderer = llvmpipe (LLVM 15.0.6, 256 bits)\n"
              "level01.xml 1280x720 30fps = 0.42\n");
    EXPECT_FALSE(fs::exists(file().string() + ".new"));
    EXPECT_EQ(memory().recall(30.0f), 0.42f);

    // Another level's run adds its line and keeps this one.
    {
        SettledScaleMemory other = memory("level02.xml");
        EXPECT_EQ(other.recall(30.0f), std::nullopt);
        playAt(other, 0.3f, 1.0f / 60.0f, 6.0f);
    }
    EXPECT_EQ(memory().recall(30.0f), 0.42f);
    EXPECT_EQ(memory("level02.xml").recall(30.0f), 0.3f);
}

TEST_F(SettledScale, TheFileIsWrittenWhenTheSettledScaleChangesAndNotOtherwise) {
    struct Case {
        const char* name;
        float dt;  // seconds per frame: 5 to 300 fps, and uneven
        bool uneven;
    } cases[] = {{"10 fps", 0.1f, false}, {"60 fps", 1.0f / 60.0f, false}, {"144 fps", 1.0f / 144.0f, false},
                 {"uneven frames", 0.03f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "state");
        SettledScaleMemory run = memory();
        run.recall(30.0f);
        // Frames of 1/10, 1/60, 1/144 s, or a mixture from a fortieth to a fifth of a second.
        int frame = 0;
        auto next = [&] { return c.uneven ? (++frame % 3 == 0 ? 0.2f : 0.025f) : c.dt; };
        auto play = [&](float scale, float seconds) {
            for (float t = 0.0f; t < seconds;) {
                const float dt = next();
                run.follow(scale, 30.0f, dt);
                t += dt;
            }
            run.writeSettled();  // a pause, or the level's end
        };
        // Passing through a step on the way down writes nothing; full scale, what a start
        // takes anyway, writes nothing either.
        play(1.0f, 8.0f);
        play(0.7f, 4.0f);
        EXPECT_FALSE(fs::exists(file()));
        play(0.5f, 5.5f);
        ASSERT_TRUE(fs::exists(file()));
        EXPECT_EQ(memory().recall(30.0f), 0.5f);
        // Holding on writes nothing more (the file made away meanwhile stays away).
        fs::remove(file());
        play(0.5f, 20.0f);
        EXPECT_FALSE(fs::exists(file()));
        // A new settled scale is written, full scale too once something else was kept.
        play(0.6f, 6.0f);
        EXPECT_EQ(memory().recall(30.0f), 0.6f);
        play(1.0f, 6.0f);
        EXPECT_EQ(memory().recall(30.0f), 1.0f);
    }
}

// Two syncs of a file on a handheld's SD card are a visible hitch: no frame writes, however
// long the level runs; the pause and the level's end do.
TEST_F(SettledScale, NoFrameWritesTheFile) {
    for (const float dt : {0.1f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        fs::remove_all(root / "state");
        SettledScaleMemory run = memory();
        run.recall(30.0f);
        int framesWritten = 0;
        for (const float scale : {0.7f, 0.5f, 0.35f}) {
            for (float t = 0.0f; t < 8.0f; t += dt) {
                run.follow(scale, 30.0f, dt);
                if (fs::exists(file())) ++framesWritten;
                fs::remove(file());
            }
        }
        EXPECT_EQ(framesWritten, 0) << "frames found the file written";
        run.writeSettled();
        EXPECT_EQ(memory().recall(30.0f), 0.35f) << "the pause or the level's end writes what settled last";
    }
}

TEST_F(SettledScale, AMissingStaleOrBrokenFileStartsAtFullScale) {
    const std::string good = "level01.xml 1280x720 30fps = 0.5\n";
    struct Case {
        const char* name;
        std::optional<std::string> text;  // nullopt: no file
        std::optional<float> expected;
        int unreadable;  // lines the log names as skipped
    } cases[] = {
        {"no file", std::nullopt, std::nullopt, 0},
        {"an empty file", "", std::nullopt, 0},
        {"the level's line", kHeader + good, 0.5f, 0},
        {"blanks, CR-LF line ends, a value with more digits", "\r\n  renderer=llvmpipe (LLVM 15.0.6, 256 bits) \r\n"
                                                              "level01.xml   1280x720\t30fps =0.500\r\n", 0.5f, 0},
        {"another window size", kHeader + "level01.xml 1280x800 30fps = 0.5\n", std::nullopt, 0},
        {"another level", kHeader + "level02.xml 1280x720 30fps = 0.5\n", std::nullopt, 0},
        {"another target frame rate", kHeader + "level01.xml 1280x720 60fps = 0.5\n", std::nullopt, 0},
        {"another graphics driver", "renderer = Mesa Intel(R) UHD Graphics 620\n" + good, std::nullopt, 0},
        {"no driver named", good, std::nullopt, 1},
        {"a scale between the steps", kHeader + "level01.xml 1280x720 30fps = 0.45\n", std::nullopt, 1},
        {"a scale above 1", kHeader + "level01.xml 1280x720 30fps = 1.5\n", std::nullopt, 1},
        {"a scale below the smallest", kHeader + "level01.xml 1280x720 30fps = 0.1\n", std::nullopt, 1},
        {"a negative scale", kHeader + "level01.xml 1280x720 30fps = -0.5\n", std::nullopt, 1},
        {"not a number", kHeader + "level01.xml 1280x720 30fps = nan\n", std::nullopt, 1},
        {"text after the number", kHeader + "level01.xml 1280x720 30fps = 0.5x\n", std::nullopt, 1},
        {"no value", kHeader + "level01.xml 1280x720 30fps =\n", std::nullopt, 1},
        {"a broken size", kHeader + "level01.xml 1280by720 30fps = 0.5\n", std::nullopt, 1},
        {"a broken frame rate", kHeader + "level01.xml 1280x720 thirty = 0.5\n", std::nullopt, 1},
        {"broken lines around the good one", kHeader + "garbage\n\x01\xff\xfe\n= 0.5\n" + good + "level01.xml = 0.3\n",
         0.5f, 4},
        {"the same line twice: the last counts", kHeader + "level01.xml 1280x720 30fps = 0.3\n" + good, 0.5f, 0},
        {"a comment", kHeader + "# level01.xml 1280x720 30fps = 0.3\n", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "state");
        if (c.text) writeText(file(), *c.text);
        LogCapture log;
        EXPECT_EQ(memory().recall(30.0f), c.expected);
        if (c.unreadable > 0)
            EXPECT_TRUE(log.contains(std::to_string(c.unreadable) + " unreadable line(s) skipped")) << log.text();
        else
            EXPECT_EQ(log.text(), "");
    }

    // Not a file at all, or far too large to be the game's: full scale, at most one line.
    fs::remove_all(root / "state");
    fs::create_directories(file());
    EXPECT_EQ(memory().recall(30.0f), std::nullopt);
    fs::remove_all(root / "state");
    writeText(file(), kHeader + good + std::string(100 * 1024, '#'));
    LogCapture log;
    SettledScaleMemory run = memory();
    EXPECT_EQ(run.recall(30.0f), std::nullopt);
    EXPECT_EQ(run.recall(30.0f), std::nullopt);
    const std::string said = log.text();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(SettledScale, WritingKeepsTheGoodLinesAndDropsTheBrokenAndStaleOnes) {
    // Broken lines go; the other levels' lines stay.
    writeText(file(), kHeader + "level02.xml 1280x720 30fps = 0.35\ngarbage\n"
                                             "level01.xml 1280x720 60fps = 0.25\n");
    {
        SettledScaleMemory run = memory();
        run.recall(30.0f);
        playAt(run, 0.8f, 0.05f, 6.0f);
    }
    std::string text = readText(file());
    EXPECT_EQ(text.substr(text.find("renderer")), std::string(kHeader) +
                                                      "level01.xml 1280x720 30fps = 0.80\n"
                                                      "level01.xml 1280x720 60fps = 0.25\n"
                                                      "level02.xml 1280x720 30fps = 0.35\n");

    // Measured with another driver: the old lines are stale and go with the driver's name.
    {
        SettledScaleMemory run = memory("level01.xml", 1280, 720, "Mesa Intel(R) UHD Graphics 620");
        EXPECT_EQ(run.recall(30.0f), std::nullopt);
        playAt(run, 0.9f, 0.05f, 6.0f);
    }
    text = readText(file());
    EXPECT_EQ(text.substr(text.find("renderer")), "renderer = Mesa Intel(R) UHD Graphics 620\n"
                                                  "level01.xml 1280x720 30fps = 0.90\n");
}

TEST_F(SettledScale, AFileThatCannotBeWrittenIsReportedOnceAndNotTriedAgain) {
    // The state folder's place is taken by a file: no folder can be made there.
    writeText(root / "state" / "riftgame", "not a folder");
    LogCapture log;
    SettledScaleMemory run = memory();
    EXPECT_EQ(run.recall(30.0f), std::nullopt);
    playAt(run, 0.5f, 0.05f, 6.0f);
    playAt(run, 0.35f, 0.05f, 6.0f);
    const std::string text = log.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("[warning] the render scale this level settled on is not kept"), std::string::npos) << text;

    // No folder named by the system: nothing read, nothing written, nothing said.
    log.clear();
    SettledScaleMemory nowhere(fs::path(), "level01.xml", 1280, 720, kRenderer);
    EXPECT_EQ(nowhere.recall(30.0f), std::nullopt);
    playAt(nowhere, 0.5f, 0.05f, 6.0f);
    EXPECT_EQ(log.text(), "");
}

TEST(SettleWatch, AScaleCountsAsSettledOnceItHasHeldFiveSecondsOfCountedFrames) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> frames;  // scale, seconds
        int settledAt;                                // index of the frame that reports, -1 none
    } cases[] = {
        {"held long enough", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {0.5f, 1.0f}}, 5},
        {"a change starts the count again", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.35f, 1.0f}, {0.35f, 1.0f},
                                             {0.35f, 1.0f}, {0.35f, 1.0f}, {0.35f, 1.0f}}, 6},
        {"hitches and nonsense times count nothing", {{0.5f, 1.0f}, {0.5f, 30.0f}, {0.5f, -1.0f}, {0.5f, 0.0f},
                                                      {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}}, 7},
        {"too short", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.9f}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettleWatch watch;
        int settledAt = -1, reports = 0;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            if (watch.addFrame(c.frames[i].first, c.frames[i].second)) {
                if (settledAt < 0) settledAt = static_cast<int>(i);
                ++reports;
            }
        }
        EXPECT_EQ(settledAt, c.settledAt);
        EXPECT_LE(reports, 1);
    }
    // Once reported, the same scale is not reported again; back after a change it is.
    SettleWatch watch;
    int reports = 0;
    for (float scale : {0.5f, 0.6f, 0.5f})
        for (int i = 0; i < 600; ++i) reports += watch.addFrame(scale, 1.0f / 60.0f);
    EXPECT_EQ(reports, 3);
}

TEST(RenderScale, AControllerStartedAtARememberedScaleStepsBothWaysFromThere) {
    // Where it starts: a step, or the larger neighbour of a scale between steps.
    struct Start {
        float scale, expected;
    } starts[] = {{1.0f, 1.0f}, {0.42f, 0.42f}, {0.25f, 0.25f}, {0.85f, 0.9f},
                  {0.26f, 0.3f}, {0.1f, 0.25f},  {2.0f, 1.0f},  {NAN, 1.0f}};
    for (const Start& s : starts) EXPECT_EQ(RenderScaleController(30.0f, s.scale).scale(), s.expected) << s.scale;
    EXPECT_EQ(RenderScaleController::stepOf(0.42f), 6u);
    EXPECT_EQ(RenderScaleController::stepOf(0.4205f), 6u);
    EXPECT_EQ(RenderScaleController::stepOf(0.45f), RenderScaleController::kStepCount);

    // From 0.5: work over the budget takes it down; work well under it back up, a step at a
    // time, to 1. Frames of 1/10 s (only down: frames that long never let it step up),
    // 1/60 s, 1/144 s and uneven ones.
    struct Rate {
        const char* name;
        float dt;
        bool goesUp;
    } rates[] = {{"10 fps", 0.1f, false}, {"60 fps", 1.0f / 60.0f, true}, {"144 fps", 1.0f / 144.0f, true},
                 {"uneven", 0.0f, true}};
    for (const Rate& rate : rates) {
        SCOPED_TRACE(rate.name);
        int frame = 0;
        auto next = [&] { return rate.dt > 0.0f ? rate.dt : (++frame % 4 == 0 ? 0.045f : 0.01f); };
        RenderScaleController down(30.0f, 0.5f);
        for (int i = 0; i < 400 && down.scale() == 0.5f; ++i) down.addFrame(next(), 0.1f);  // three budgets
        EXPECT_LT(down.scale(), 0.5f);
        if (!rate.goesUp) continue;

        RenderScaleController up(30.0f, 0.5f);
        float previous = up.scale();
        for (float t = 0.0f; t < 30.0f;) {
            const float dt = next();
            t += dt;
            // Work in proportion to the pixels, a fifth of the budget at scale 1.
            if (up.addFrame(dt, 0.2f / 30.0f * up.scale() * up.scale())) {
                EXPECT_EQ(RenderScaleController::stepOf(previous), RenderScaleController::stepOf(up.scale()) + 1)
                    << "one step at a time, upwards";
                previous = up.scale();
            }
        }
        EXPECT_EQ(up.scale(), 1.0f);
    }
}

// The real game: a first run of level 1 settles below full scale (a fixed frame time of a
// fifth of a second, far over the 30 fps budget, takes the controller down whatever the
// machine: under a made-up clock the scale answers to it alone), the next run of level 1
// starts at that scale from its first frame, and a run of level 2 does not.
TEST(SettledScaleGame, TheNextRunOfALevelStartsAtTheScaleItSettledOn) {
    GameFolder folder;
    folder.writeFile("config.ini",
                     "screen_width = 320\nscreen_height = 180\nrender_scale = auto\ntarget_fps = 30\n"
                     "printFPS_in_console = true\nprintFPS_every_x_frames = 1\n");
    const RunResult first = folder.runGame({"1", "--hidden", "--fixed-dt", "0.2", "--frames", "50"}, "", 300);
    ASSERT_TRUE(first.exited) << first.output;
    EXPECT_EQ(countOccurrences(first.output, "(auto, remembered for"), 0) << first.output;
    EXPECT_NE(first.output.find("render scale 0.25 (auto, aiming at 30 fps)"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("render scale 0.25 kept for the next start of level01.xml at 320x180"),
              std::string::npos)
        << first.output;
    const std::string kept = folder.readFile(kSettledScalesPath);
    EXPECT_NE(kept.find("\nlevel01.xml 320x180 30fps = 0.25\n"), std::string::npos) << kept;

    // Frames of a sixtieth of a second fit the budget: nothing pushes the scale down, yet
    // every frame is drawn at the remembered scale.
    const RunResult second =
        folder.runGame({"1", "--hidden", "--fixed-dt", "0.0166667", "--frames", "4"}, "", 300);
    ASSERT_TRUE(second.exited) << second.output;
    EXPECT_EQ(countOccurrences(second.output,
                               "render scale 0.25 (auto, remembered for level01.xml at 320x180, aiming at 30 fps)"),
              1)
        << second.output;
    EXPECT_EQ(countOccurrences(second.output, "render scale: 1.00"), 0) << second.output;
    EXPECT_GE(countOccurrences(second.output, "render scale: 0.25"), 3) << second.output;

    // Level 2 has nothing kept: full scale, where frames of a sixtieth keep it however long
    // this machine takes to draw them (a made-up clock is all the scale answers to).
    const RunResult otherLevel =
        folder.runGame({"2", "--hidden", "--fixed-dt", "0.0166667", "--frames", "60"}, "", 300);
    ASSERT_TRUE(otherLevel.exited) << otherLevel.output;
    EXPECT_EQ(countOccurrences(otherLevel.output, "(auto, remembered for"), 0) << otherLevel.output;
    EXPECT_EQ(countOccurrences(otherLevel.output, "(auto, aiming at"), 0) << otherLevel.output;
    EXPECT_EQ(countOccurrences(otherLevel.output, "render scale: 1.00"), 60) << otherLevel.output;
    EXPECT_EQ(folder.readFile(kSettledScalesPath), kept);
}
