// The furthest level reached, kept in the state folder: read tolerantly, raised only,
// never written over a later game's file, and what the launcher says of it.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/run/FurthestLevelMemory.h"
#include "core/FurthestLevel.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

TEST(FurthestLevel, ReadsTheLevelOrNone) {
    const struct {
        const char* text;
        int level;
    } cases[] = {
        {"", 0},
        {"format 1\nreached 3\n", 3},
        {"reached 2\r\n", 2},
        {"reached 0\n", 0},
        {"reached 12\n", 0},        // no digit key starts it
        {"reached three\n", 0},
        {"reached 3 4\n", 0},
        {"format 2\nreached 3\n", 0},  // a later game's
        {"# comment\nreached 4\n", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(parseFurthestLevel(c.text), c.level) << c.text;
    EXPECT_EQ(parseFurthestLevel(furthestLevelText(5)), 5);
    EXPECT_EQ(furthestLevelGreeting(1), "");
    EXPECT_EQ(furthestLevelGreeting(3), "You reached level 3 last time: press 3 while playing to go straight there.");
}

TEST(FurthestLevel, OnlyRisesAndLeavesALaterFormatAlone) {
    char pattern[] = "/tmp/rift-furthest-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    const fs::path file = root / "state" / kFurthestLevelFileName;
    noteLevelReached(file, 2);
    EXPECT_EQ(parseFurthestLevel(readText(file)), 2);
    noteLevelReached(file, 1);
    EXPECT_EQ(parseFurthestLevel(readText(file)), 2) << "going back to level 1 keeps level 2 as the furthest";
    noteLevelReached(file, 3);
    EXPECT_EQ(parseFurthestLevel(readText(file)), 3);
    noteLevelReached(file, 0);
    noteLevelReached(file, 40);
    EXPECT_EQ(parseFurthestLevel(readText(file)), 3);
    writeText(file, "format 2\nreached 1\n");
    noteLevelReached(file, 3);
    EXPECT_EQ(readText(file), "format 2\nreached 1\n");
    fs::remove_all(root);
}
