// The real game with a hostile level file: empty, truncated, binary, enormous, deeply nested.
// Each either loads correctly or stops with exit code 65 and one critical line that names
// the file - never a crash, a hang or a window left open.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "bad_levels.h"
#include "robustness_helpers.h"

namespace {

// This is the exit code the game must end with when it refuses a level file; expectCleanRefusal
// checks it.
constexpr int kLevelLoadFailure = 65;
// This path is relative to the game folder, and shortRun always passes "1" as the level, so this
// is the file each test replaces or removes.
constexpr const char* kLevelPath = "level/level01.xml";

// `count` static crates with box colliders on a square grid, two units apart, below the player.
std::string manyObjects(int count) {
    std::string text = "<level xmlns:xsi=\"x\"><offset><x>0</x><y>0</y><z>0</z></offset><elements>\n";
    // About 330 bytes are reserved per object, so appending 100000 crates does not keep
    // reallocating the string.
    text.reserve(static_cast<size_t>(count) * 330);
    // Element 0 is the player start at height 3, which is why the crate loop begins at 1 and the
    // level holds exactly `count` elements.
    text += robustness::object("null", "None", robustness::vec("0", "3", "0"), robustness::vec("1", "1", "1"),
                               "<updateModule xsi:type=\"PlayerStartPoint\"/>");
    // Index i goes to column i % 320 and row i / 320, each shifted by 160 and doubled. For
    // example, i = 1 gives x = -318, z = -320; i = 321 gives x = -318, z = -318; and the last of
    // 100000 (row 312) lands at z = 304.
    const int side = 320;
    for (int i = 1; i < count; ++i) {
        const std::string x = std::to_string((i % side - side / 2) * 2);
        const std::string z = std::to_string((i / side - side / 2) * 2);
        text += robustness::object("crate", "LambertPhong", robustness::vec(x.c_str(), "-0.5", z.c_str()),
                                   robustness::vec("1", "1", "1"),
                                   "<boxShape><size>" + robustness::vec("1", "1", "1") + "</size></boxShape>");
    }
    return text + "</elements></level>\n";
}

// The process must end by itself, not by timeout or signal, with code 65 and exactly one
// "[critical]" line. That line must name kLevelPath, contain `reason` and stay under 400
// characters; failure messages show only the first 4000 characters of output.
void expectCleanRefusal(const RunResult& result, const std::string& reason) {
    ASSERT_TRUE(result.exited) << (result.timedOut ? "timed out " : "") << "signal " << result.signal << "\n"
                               << result.output.substr(0, 4000);
    EXPECT_EQ(result.exitCode, kLevelLoadFailure) << result.output.substr(0, 4000);
    EXPECT_EQ(countOccurrences(result.output, "[critical]"), 1) << result.output.substr(0, 4000);
    const size_t critical = result.output.find("[critical]");
    ASSERT_NE(critical, std::string::npos);
    // This takes the text from "[critical]" up to the next newline; if none follows, find gives
    // npos and substr takes the rest of the output.
    const std::string line = result.output.substr(critical, result.output.find('\n', critical) - critical);
    EXPECT_NE(line.find(kLevelPath), std::string::npos) << line;
    EXPECT_NE(line.find(reason), std::string::npos) << line;
    EXPECT_LT(line.size(), 400u) << "a critical line a player can read";
}

}  // namespace

// Only bad levels flagged alsoInTheGame go through the real game, and each must be refused with
// its own message.
TEST(RobustnessLevel, AnUnusableLevelFileStopsTheGameWithOneClearLine) {
    for (const leveltest::BadLevel& bad : leveltest::badLevels()) {
        if (!bad.alsoInTheGame) continue;
        SCOPED_TRACE(bad.name);
        GameFolder folder;
        folder.writeFile(kLevelPath, bad.text);
        expectCleanRefusal(robustness::shortRun(folder, 10), bad.message);
    }
}

TEST(RobustnessLevel, AMissingLevelFileStopsTheGameWithOneClearLine) {
    GameFolder folder;
    folder.removeFile(kLevelPath);
    expectCleanRefusal(robustness::shortRun(folder, 10), "cannot open file");
}

// The level is still refused, but for missing parts; the absent "nested deeper" text shows depth
// was not the reason.
TEST(RobustnessLevel, ALevelNestedJustWithinTheLimitIsReadNotRefusedForDepth) {
    GameFolder folder;
    folder.writeFile(kLevelPath, leveltest::nestedLevel(60));
    const RunResult result = robustness::shortRun(folder, 10);
    // the nesting sits where objects belong, so the objects are incomplete, but the depth is fine
    expectCleanRefusal(result, "is missing");
    EXPECT_EQ(result.output.find("nested deeper"), std::string::npos);
}

// This times loading plus 3 frames under a 900 s timeout and records the duration as a test
// property. It passes only on exit 0 with the log line reporting all 100000 objects loaded.
TEST(RobustnessLevel, ALevelOfAHundredThousandObjectsLoadsAndRuns) {
    constexpr int kObjects = 100000;
    GameFolder folder;
    folder.writeFile(kLevelPath, manyObjects(kObjects));
    const auto started = std::chrono::steady_clock::now();
    const RunResult result = robustness::shortRun(folder, 3, "", 900);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("seconds_to_load_and_run_3_frames", std::to_string(seconds));
    std::printf("a level of %d objects: loaded and ran 3 frames in %.1f s\n", kObjects, seconds);
    ASSERT_TRUE(result.exited) << (result.timedOut ? "timed out " : "") << "signal " << result.signal;
    EXPECT_EQ(result.exitCode, 0) << result.output.substr(0, 4000);
    EXPECT_NE(result.output.find(std::to_string(kObjects) + " objects were loaded from " + kLevelPath),
              std::string::npos)
        << result.output.substr(0, 4000);
}
