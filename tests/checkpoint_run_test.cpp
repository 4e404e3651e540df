// A checkpoint with the real binary: a small level (tests/fixtures/checkpoint) where the
// scripted player walks through a checkpoint, steps off the side into a death zone, is
// sent back to the checkpoint with a word on screen and in the log, and then hits the
// goal from there, at the frame times players get. The same run without drawing
// (--no-draw) plays alike and still draws the frames a screenshot names.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "support/GameRunner.h"
#include "support/ImageCompare.h"

namespace {

constexpr int kRunTimeoutSeconds = 420;
const char* const kReturnLine = "fell into a death zone: back to the checkpoint at vec3(0.000000, 1.100000, -5.000000)";

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(RIFT_FIXTURE_DIR) + "/checkpoint/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string lastLines(const std::string& text, size_t count = 40) {
    size_t at = text.size();
    for (size_t n = 0; n <= count && at != std::string::npos && at > 0; ++n) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

// The level in place of level 1, and the script.
void prepare(GameFolder& folder, const std::string& extraScript = "") {
    folder.writeFile("level/level01.xml", fixture("level.xml"));
    folder.writeFile("script.txt", fixture("script.txt") + extraScript);
}

struct Rate {
    const char* name;
    const char* fixedFrameTime;  // none: uneven frames from the script
    bool draws;
    int frameLimit;  // a safety net only
};

// One run draws every frame; the others play without drawing, which is what they check.
const Rate kRates[] = {
    {"TenFramesPerSecond", "0.1", false, 200},
    {"SixtyFramesPerSecond", "0.0166667", true, 900},
    {"OneHundredFortyFourFramesPerSecond", "0.00694444", false, 2000},
    {"UnevenFrames", nullptr, false, 1000},
};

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

// What CTest shows beside the test's name.
void PrintTo(const Rate& rate, std::ostream* out) { *out << rate.name; }

class CheckpointRun : public ::testing::TestWithParam<Rate> {};

}  // namespace

TEST_P(CheckpointRun, AFallAfterTheCheckpointReturnsThereAndTheLevelIsFinishedFromThere) {
    const Rate& rate = GetParam();
    GameFolder folder;
    prepare(folder, rate.fixedFrameTime ? "" : unevenFrameTimes(rate.frameLimit));
    std::vector<std::string> arguments = {"1", "--script", "script.txt", "--frames", std::to_string(rate.frameLimit)};
    if (rate.fixedFrameTime)
        for (const char* option : {"--fixed-dt", rate.fixedFrameTime}) arguments.push_back(option);
    if (!rate.draws) arguments.push_back("--no-draw");
    const RunResult result = folder.runGame(arguments, "", kRunTimeoutSeconds);
    ASSERT_TRUE(result.exited) << lastLines(result.output);
    EXPECT_EQ(countOccurrences(result.output, "checkpoint checkpoint3 taken: the player returns to vec3(0.000000, 1.100000, -5.000000)"), 1)
        << "taken once, though the player comes back inside it\n" << lastLines(result.output);
    EXPECT_EQ(countOccurrences(result.output, kReturnLine), 1) << lastLines(result.output);
    EXPECT_EQ(result.exitCode, 2) << "the goal was not hit from the checkpoint\n" << lastLines(result.output);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CheckpointRun, ::testing::ValuesIn(kRates),
                         [](const ::testing::TestParamInfo<Rate>& info) { return std::string(info.param.name); });

namespace {

double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1e-6 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

int recordedFrames(const GameFolder& folder) { return countOccurrences(folder.readFile("run.txt"), " dt "); }

}  // namespace

// Frame 200 (3.3 s) is just after the fall: the level's title, the fall message and the
// checkpoint's hint are all on screen.
TEST(NoDraw, PlaysLikeADrawnRunAndDrawsTheFrameAScreenshotNames) {
    GameFolder drawn;
    prepare(drawn);
    const std::vector<std::string> common = {"1", "--script", "script.txt", "--fixed-dt", "0.0166667", "--frames", "900",
                                             "--record", "run.txt", "--screenshot", "200:shot.png"};
    double before = childCpuSeconds();
    const RunResult withPictures = drawn.runGame(common, "", kRunTimeoutSeconds);
    const double drawnSeconds = childCpuSeconds() - before;
    ASSERT_TRUE(withPictures.exited) << lastLines(withPictures.output);

    GameFolder blind;
    prepare(blind);
    std::vector<std::string> noDraw = common;
    noDraw.push_back("--no-draw");
    before = childCpuSeconds();
    const RunResult withoutPictures = blind.runGame(noDraw, "", kRunTimeoutSeconds);
    const double blindSeconds = childCpuSeconds() - before;
    ASSERT_TRUE(withoutPictures.exited) << lastLines(withoutPictures.output);
    std::printf("processor time of the run: drawn %.2f s, without drawing %.2f s\n", drawnSeconds, blindSeconds);

    EXPECT_EQ(withPictures.exitCode, 2) << lastLines(withPictures.output);
    EXPECT_EQ(withoutPictures.exitCode, withPictures.exitCode) << lastLines(withoutPictures.output);
    EXPECT_EQ(recordedFrames(blind), recordedFrames(drawn)) << "the goal ended both runs in the same frame";
    EXPECT_EQ(countOccurrences(withoutPictures.output, kReturnLine), 1);
    EXPECT_NE(withoutPictures.output.find("screenshot of frame 200 written"), std::string::npos)
        << lastLines(withoutPictures.output);
    EXPECT_LT(meanImageDifference(drawn.path() + "/shot.png", blind.path() + "/shot.png"), 1.0)
        << "the frame drawn alone shows what the drawn run showed (title clock, fall message, hint)";
}
