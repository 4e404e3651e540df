// A short soak: the real game under seeded random input (tools/make_soak_script.py) with GL
// debug output on. The full-length run with memory sampling is tools/soak.sh.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "robustness_helpers.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kFrames = 600;  // the sanitized game runs about five times slower
#else
constexpr int kFrames = 2000;
#endif
constexpr int kReportEvery = kFrames / 4;
constexpr unsigned kSeed = 20240;

std::string soakScript(int frames, unsigned seed) {
    const std::string command = std::string("python3 ") + RIFT_SOURCE_DIR + "/tools/make_soak_script.py --frames " +
                                std::to_string(frames) + " --seed " + std::to_string(seed) + " --report-every " +
                                std::to_string(kReportEvery);
    std::string script;
    if (FILE* generator = popen(command.c_str(), "r")) {
        char chunk[4096];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, generator)) > 0;) script.append(chunk, got);
        if (pclose(generator) != 0) script.clear();
    }
    return script;
}

void expectRandomPlaySurvives(const char* level) {
    const std::string script = soakScript(kFrames, kSeed);
    ASSERT_FALSE(script.empty()) << "python3 tools/make_soak_script.py did not run";
    GameFolder folder;
    folder.writeFile("soak.txt", script);
    folder.writeFile("config.ini", "screen_width = 320\nscreen_height = 180\nprintFPS_in_console = true\n"
                                   "printFPS_every_x_frames = " + std::to_string(kReportEvery) + "\n");
    const RunResult result = folder.runGame({level, "--fixed-dt", "0.0166667", "--script", "soak.txt", "--frames",
                                             std::to_string(kFrames), "--gl-debug", "--hidden"},
                                            "", 600);
    ASSERT_TRUE(result.exited) << (result.timedOut ? "timed out " : "") << "signal " << result.signal << "\n"
                               << result.output.substr(result.output.size() > 4000 ? result.output.size() - 4000 : 0);
    const int goal = std::stoi(level) + 1;  // random play may hit the goal now and then
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == goal)
        << result.exitCode << "\n" << result.output.substr(result.output.size() > 6000 ? result.output.size() - 6000 : 0);
    EXPECT_EQ(countOccurrences(result.output, "GL error"), 0) << result.output.substr(0, 4000);
    // the frame report stayed on through the F2 presses and the run went to its last frame
    if (result.exitCode == 0) EXPECT_GE(countOccurrences(result.output, "FPS: "), kFrames / kReportEvery - 1);
}

}  // namespace

// One plain test per shipped level, so CTest can run them side by side and their names stay stable.
TEST(Soak, RandomPlayOnLevel01NeverCrashesOrRaisesAGlError) { expectRandomPlaySurvives("1"); }
TEST(Soak, RandomPlayOnLevel02NeverCrashesOrRaisesAGlError) { expectRandomPlaySurvives("2"); }
TEST(Soak, RandomPlayOnLevel03NeverCrashesOrRaisesAGlError) { expectRandomPlaySurvives("3"); }
TEST(Soak, RandomPlayOnTheSandboxNeverCrashesOrRaisesAGlError) { expectRandomPlaySurvives("4"); }
