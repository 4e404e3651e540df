// "--version" of both programs: the version of debian/changelog's top entry and, built from a
// git checkout, the source it was built from; nothing else starts (no window, no game).
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "support/GameRunner.h"

namespace {

std::string changelogVersion() {
    std::ifstream changelog(std::string(RIFT_SOURCE_DIR) + "/debian/changelog");
    std::string top;
    std::getline(changelog, top);
    std::smatch match;
    return std::regex_search(top, match, std::regex(R"(^riftgame \(([0-9.]+)\))")) ? match[1].str() : "";
}

bool builtFromGit() { return std::ifstream(std::string(RIFT_SOURCE_DIR) + "/.git").good() ||
                             std::ifstream(std::string(RIFT_SOURCE_DIR) + "/.git/HEAD").good(); }

}  // namespace

TEST(Version, BothProgramsNameTheChangelogsVersionAndTheirSource) {
    const std::string version = changelogVersion();
    ASSERT_FALSE(version.empty()) << "debian/changelog does not start with riftgame (X.Y.Z)";
    GameFolder folder;
    for (const char* program : {"riftgame", "riftstart"}) {
        SCOPED_TRACE(program);
        const std::string path = std::string(program) == "riftgame" ? "bin/riftgame" : "riftstart";
        const RunResult result = folder.run(path, {"--version"}, "", 60);
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(result.exitCode, 0);
        // git describe: a tag with the commits since and the commit, or the commit alone; "-dirty"
        // when the checkout had changes. No date: two builds of one source say the same.
        const std::string source = builtFromGit() ? R"( \(source [0-9A-Za-z.+~_-]+\))" : "";
        std::string escaped = std::regex_replace(version, std::regex(R"(\.)"), R"(\.)");
        EXPECT_TRUE(std::regex_match(result.output, std::regex(std::string(program) + " " + escaped + source + "\n")))
            << result.output;
        EXPECT_EQ(result.output.find("loading"), std::string::npos) << "the game started";
    }
}
