// The real game with a hostile level file: empty, truncated, binary, enormous, deeply nested.
// Each either loads correctly or stops with exit code 65 and one critical line that names
// the file - never a crash, a hang or a window left open.
#include <chrono>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "robustness_helpers.h"

namespace {

constexpr int kLevelLoadFailure = 65;
constexpr const char* kLevelPath = "level/level01.xml";

std::string randomBytes(size_t size, unsigned seed, bool allowNul) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        do byte = static_cast<char>(random() & 0xff);
        while (!allowNul && byte == '\0');
    }
    return bytes;
}

std::string nested(int depth) {
    std::string text = "<level><offset><x>0</x><y>0</y><z>0</z></offset><elements>";
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text + "</elements></level>";
}

// `count` static crates with box colliders on a square grid, two units apart, below the player.
std::string manyObjects(int count) {
    std::string text = "<level xmlns:xsi=\"x\"><offset><x>0</x><y>0</y><z>0</z></offset><elements>\n";
    text.reserve(static_cast<size_t>(count) * 330);
    text += robustness::object("null", "None", robustness::vec("0", "3", "0"), robustness::vec("1", "1", "1"),
                               "<updateModule xsi:type=\"PlayerStartPoint\"/>");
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

void expectCleanRefusal(const RunResult& result, const std::string& reason) {
    ASSERT_TRUE(result.exited) << (result.timedOut ? "timed out " : "") << "signal " << result.signal << "\n"
                               << result.output.substr(0, 4000);
    EXPECT_EQ(result.exitCode, kLevelLoadFailure) << result.output.substr(0, 4000);
    EXPECT_EQ(countOccurrences(result.output, "[critical]"), 1) << result.output.substr(0, 4000);
    const size_t critical = result.output.find("[critical]");
    ASSERT_NE(critical, std::string::npos);
    const std::string line = result.output.substr(critical, result.output.find('\n', critical) - critical);
    EXPECT_NE(line.find(kLevelPath), std::string::npos) << line;
    EXPECT_NE(line.find(reason), std::string::npos) << line;
    EXPECT_LT(line.size(), 400u) << "a critical line a player can read";
}

}  // namespace

TEST(RobustnessLevel, AnUnusableLevelFileStopsTheGameWithOneClearLine) {
    const std::string shipped = robustness::smallLevel();
    struct Case {
        const char* name;
        std::string contents;
        const char* reason;  // part of the critical line
    } cases[] = {
        {"empty", "", "no root element"},
        {"only white space", "  \n\t\n", "no root element"},
        {"truncated in the middle", shipped.substr(0, shipped.size() / 2), "not well-formed XML"},
        {"truncated inside a tag", shipped.substr(0, shipped.find("<elements>") + 5), "not well-formed XML"},
        {"binary", randomBytes(4096, 1, false), "not well-formed XML"},
        {"binary with NUL bytes", randomBytes(4096, 2, true), "not well-formed XML"},
        {"a NUL byte inside a good level", shipped.substr(0, 200) + std::string(1, '\0') + shipped.substr(200),
         "NUL character"},
        {"nested 100,000 deep", nested(100000), "nested deeper than"},
        {"five thousand opening brackets", std::string(5000, '<'), "not well-formed XML"},
        {"a model path that leaves models/",
         "<l><offset><x>0</x><y>0</y><z>0</z></offset><elements>" +
             robustness::object("../../../etc", "LambertPhong", robustness::vec("0", "0", "0"),
                                robustness::vec("1", "1", "1"), "") +
             "</elements></l>",
         "is not a plain model name"},
        {"a number beyond the float range", "<l><offset><x>1e60</x><y>0</y><z>0</z></offset><elements/></l>",
         "stof argument out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        folder.writeFile(kLevelPath, c.contents);
        expectCleanRefusal(robustness::shortRun(folder, 10), c.reason);
    }
}

TEST(RobustnessLevel, AMissingLevelFileStopsTheGameWithOneClearLine) {
    GameFolder folder;
    folder.removeFile(kLevelPath);
    expectCleanRefusal(robustness::shortRun(folder, 10), "cannot open file");
}

TEST(RobustnessLevel, ALevelNestedJustWithinTheLimitIsReadNotRefusedForDepth) {
    GameFolder folder;
    folder.writeFile(kLevelPath, nested(60));
    const RunResult result = robustness::shortRun(folder, 10);
    // the nesting sits where objects belong, so the objects are incomplete, but the depth is fine
    expectCleanRefusal(result, "is missing");
    EXPECT_EQ(result.output.find("nested deeper"), std::string::npos);
}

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
