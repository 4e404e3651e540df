// The ghost file's bytes and the ghost's pose between its poses: a file reads back as
// written, and every way a file can be wrong for the level gives no ghost and a reason.
#include <string>

#include <gtest/gtest.h>

#include "core/GhostRun.h"

namespace {

// Pose i sits at x = 0.1·i, y = 1, z = -0.05·i, with yaw -90 + i and pitch 0.5·i, so each field
// moves linearly and values between poses are easy to predict.
GhostRun walkingRun(const BestTimeKey& key, int poses) {
    GhostRun run;
    run.key = key;
    for (int i = 0; i < poses; ++i)
        run.poses.push_back({glm::vec3(0.1f * i, 1.0f, -0.05f * i), -90.0f + i, 0.5f * i});
    return run;
}

// Tests build a wrong key by changing either the file name or the content hash of this one.
const BestTimeKey kLevel{"level01.xml", 0x0123456789abcdefull};

}  // namespace

TEST(GhostRun, AFileReadsBackAsItWasWritten) {
    const GhostRun run = walkingRun(kLevel, 120);
    const GhostReading reading = decodeGhostRun(run.encode(), kLevel);
    ASSERT_TRUE(reading.run) << reading.problem;
    ASSERT_EQ(reading.run->poses.size(), run.poses.size());
    for (size_t i = 0; i < run.poses.size(); ++i) {
        // Compared exactly, not within a tolerance, so encoding and decoding must reproduce every
        // float bit for bit.
        EXPECT_EQ(reading.run->poses[i].position, run.poses[i].position);
        EXPECT_EQ(reading.run->poses[i].yaw, run.poses[i].yaw);
        EXPECT_EQ(reading.run->poses[i].pitch, run.poses[i].pitch);
    }
}

TEST(GhostRun, ALongestRunFitsAndStaysUnderAMegabyte) {
    // kMostGhostPoses is the cap on a run's length; even at that cap the encoded bytes must stay
    // below 1 << 20.
    const std::string bytes = walkingRun(kLevel, static_cast<int>(kMostGhostPoses)).encode();
    EXPECT_LT(bytes.size(), 1u << 20);
    EXPECT_TRUE(decodeGhostRun(bytes, kLevel).run);
}

TEST(GhostRun, AFileThatIsWrongForTheLevelGivesNoGhostAndSaysWhy) {
    const std::string good = walkingRun(kLevel, 30).encode();
    std::string laterFormat = good;
    // Both strings are eight characters, so only the version digit changes; this is the one case
    // expected to set laterFormat.
    laterFormat.replace(laterFormat.find("format 1"), 8, "format 2");
    std::string damaged = good;
    for (size_t i = damaged.size() - 8; i < damaged.size(); ++i) damaged[i] = '\xff';  // a NaN
    std::string moreCounted = good;
    // The header claims one pose more than the body holds.
    moreCounted.replace(moreCounted.find("poses 30"), 8, "poses 31");
    const struct {
        const char* name;
        std::string bytes;
        BestTimeKey key;
        bool later;
    } cases[] = {
        {"empty", "", kLevel, false},
        {"another program's file", "PNG\r\n\x1a\n...", kLevel, false},
        {"another level", good, {"level02.xml", kLevel.hash}, false},
        {"the level changed since", good, {"level01.xml", kLevel.hash + 1}, false},
        {"cut short", good.substr(0, good.size() - 7), kLevel, false},
        {"longer than its count", good + "extra", kLevel, false},
        {"count above the poses", moreCounted, kLevel, false},
        {"header only", good.substr(0, good.find("second\n") + 7), kLevel, false},
        {"a pose that is no number", damaged, kLevel, false},
        {"a later format", laterFormat, kLevel, true},
    };
    // Every case must give no run and a non-empty reason, and laterFormat is expected only for the
    // later-format case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GhostReading reading = decodeGhostRun(c.bytes, c.key);
        EXPECT_FALSE(reading.run);
        EXPECT_FALSE(reading.problem.empty());
        EXPECT_EQ(reading.laterFormat, c.later);
    }
}

TEST(GhostRun, TheGhostMovesBetweenItsPosesAndIsGoneAfterTheLast) {
    // 61 poses span 60 intervals, which the test expects to be exactly one second.
    const GhostRun run = walkingRun(kLevel, 61);  // one second
    ASSERT_TRUE(run.poseAt(0.0));
    EXPECT_FLOAT_EQ(run.poseAt(0.0)->position.x, 0.0f);
    // Half-way between poses 30 and 31.
    const double between = 30.5 / kGhostPosesPerSecond;
    // Poses 30 and 31 have x 3.0 and 3.1 and yaw -60 and -59, so half-way gives 3.05 and -59.5.
    EXPECT_NEAR(run.poseAt(between)->position.x, 3.05f, 1e-4f);
    EXPECT_NEAR(run.poseAt(between)->yaw, -59.5f, 1e-4f);
    EXPECT_TRUE(run.poseAt(1.0));
    // Past the last pose, before the first, or on an empty run, poseAt gives no pose.
    EXPECT_FALSE(run.poseAt(1.0 + 1e-6));
    EXPECT_FALSE(run.poseAt(-0.01));
    EXPECT_FALSE(GhostRun().poseAt(0.0));
}
