// The level author's check: clean levels give no problems, broken ones list each
// problem with file, object and element. Needs no window.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/levels/LevelCheck.h"
#include "level_helpers.h"

namespace {

using leveltest::fixtureDir;

// Checks a fixture level with the fixture folder as the base for model lookups, so the model paths
// in a fixture resolve beside it.
std::vector<std::string> checkFixture(const std::string& name) {
    return checkLevel(fixtureDir() + "/" + name, fixtureDir());
}

TEST(LevelCheck, ACompleteLevelWithAllItsFilesIsClean) {
    EXPECT_EQ(checkFixture("check_clean.xml"), std::vector<std::string>{});
}

// The list fixes wording and order alike. Object problems come in object order, and two problems
// of one object (object 4) come in the order found. The level-wide lines about the missing start
// point, goal and light come last.
TEST(LevelCheck, ABrokenLevelReportsEveryProblemWithObjectAndElement) {
    const std::string file = fixtureDir() + "/check_broken.xml";
    const std::vector<std::string> expected = {
        file + ": object 0 (lvcrate): <weight> is not a number: abc (invalid stof argument)",
        file + ": object 1 (lvcrate): <rot> is missing",
        file + ": object 2 (lvcrate): <shader> names no lighting program: Phong",
        file + ": object 3 (lvghost): model file models/lvghost/lvghost.obj is missing",
        file + ": object 4 (lvnotex): texture models/lvnotex/lost_diffuse.png (diffuse map of material lost) is missing",
        file + ": object 4 (lvnotex): texture models/lvnotex/lost_normal.png (normal map of material lost) is missing",
        file + ": object 5 (lvnomtl): material library models/lvnomtl/lvnomtl.mtl named by models/lvnomtl/lvnomtl.obj "
               "is missing",
        file + ": object 6 (null): <updateModule> has an unknown xsi:type: Rotating",
        file + ": object 7 (null): DeathZone needs a collision shape (<boxShape>, or <generateConvexHull> true with a "
               "model)",
        file + ": object 8 (lvcrate): <weight> is negative: -2",
        file + ": object 9 (lvcrate): <pos> is not a finite number",
        file + ": object 10 (lvline): <generateConvexHull>: the first mesh of models/lvline/lvline.obj has no "
               "triangle, so the object gets no collision shape",
        file + ": object 11 (lvbroken): model file models/lvbroken/lvbroken.obj has no meshes to draw",
        file + ": no PlayerStartPoint: the player has no spawn point",
        file + ": no Tessarite: the level has no goal",
        file + ": no PointLight: the level has no light",
    };
    EXPECT_EQ(checkFixture("check_broken.xml"), expected);
}

// A missing model file must be reported once per file, not once for every object that uses it.
TEST(LevelCheck, AModelFileIsReportedOnlyWithTheFirstObjectThatUsesIt) {
    // check_broken uses lvcrate four times; its files are fine, and lvghost once.
    int ghostReports = 0;
    for (const std::string& problem : checkFixture("check_broken.xml"))
        ghostReports += problem.find("lvghost.obj is missing") != std::string::npos;
    EXPECT_EQ(ghostReports, 1);
}

// A file that cannot be opened, or is not well-formed XML, gives a single problem. The second
// message names the line where the unclosed element opened and the line where the file ends.
TEST(LevelCheck, AnUnreadableFileIsOneProblem) {
    EXPECT_EQ(checkLevel("no/such/level.xml", fixtureDir()),
              std::vector<std::string>{"cannot open file no/such/level.xml"});
    const std::vector<std::string> problems = checkFixture("not_well_formed.xml");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("<object> opened at line 5 is never closed (the file ends at line 7"), std::string::npos);
}

// With no second argument, models resolve against the working directory. The test moves into the
// fixture folder and restores the previous directory before its expectation, so later tests run
// from the original folder.
TEST(LevelCheck, ModelsAreLookedUpUnderTheWorkingDirectoryByDefault) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(fixtureDir());
    const std::vector<std::string> problems = checkLevel("check_clean.xml");
    std::filesystem::current_path(previous);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// Every shipped level is checked against the source data folder, so a broken model, a missing
// texture or a missing required element in one of them fails here.
TEST(LevelCheck, EveryShippedLevelIsClean) {
    const std::string dataDir = std::string(RIFT_SOURCE_DIR) + "/data";
    for (const char* level : {"level01.xml", "level02.xml", "level03.xml", "testlevel.xml"}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(checkLevel(dataDir + "/level/" + level, dataDir), std::vector<std::string>{});
    }
}

}  // namespace
