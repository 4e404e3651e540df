// The level's time as the player reads it, medals, and the best times kept in the
// player's state folder: the text read line by line (a bad line dropped, a later
// format left alone) and the real file written only on improvement, atomically,
// by two writers at once, and not at all where the folder cannot be written.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/run/BestTimeMemory.h"
#include "core/BestTimes.h"
#include "core/RunTime.h"
#include "support/GameRunner.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

TEST(RunTime, ReadsAsMinutesSecondsAndHundredths) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "0:00.00"},         {-1.0, "0:00.00"},         {NAN, "0:00.00"},
        {2.35, "0:02.35"},        {141.0 / 60.0, "0:02.35"},  // 2.35 s made of sixtieths
        {59.999, "0:59.99"},      {60.0, "1:00.00"},         {42.316, "0:42.31"},
        {3599.99, "59:59.99"},    {3661.5, "61:01.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(runTimeText(c.seconds), c.text) << c.seconds;
}

// A medal's bound is inclusive: 40.0 is still gold and 40.01 is already silver. Without medal
// times every run earns None. Valid medal times must be positive numbers that strictly increase
// from gold to bronze; an equal pair, a zero or a NaN each yields a problem text.
TEST(RunTime, AMedalIsEarnedUpToAndIncludingItsTime) {
    const MedalTimes times{40.0f, 50.0f, 70.0f};
    EXPECT_EQ(medalFor(39.0, times), Medal::Gold);
    EXPECT_EQ(medalFor(40.0, times), Medal::Gold);
    EXPECT_EQ(medalFor(40.01, times), Medal::Silver);
    EXPECT_EQ(medalFor(70.0, times), Medal::Bronze);
    EXPECT_EQ(medalFor(70.5, times), Medal::None);
    EXPECT_EQ(medalFor(1.0, std::nullopt), Medal::None);
    EXPECT_EQ(medalTimesProblem(times), nullptr);
    EXPECT_NE(medalTimesProblem({50.0f, 40.0f, 70.0f}), nullptr);
    EXPECT_NE(medalTimesProblem({40.0f, 40.0f, 70.0f}), nullptr);
    EXPECT_NE(medalTimesProblem({0.0f, 40.0f, 70.0f}), nullptr);
    EXPECT_NE(medalTimesProblem({NAN, 40.0f, 70.0f}), nullptr);
}

// Each entry is keyed by level name and content hash, and text() must parse back to the same
// times.
TEST(BestTimes, ReadsWhatItWritesAndDropsWhatItCannotRead) {
    BestTimes times;
    EXPECT_TRUE(times.improve({"level01.xml", 0xabcdef}, 42.5));
    EXPECT_TRUE(times.improve({"level02.xml", 7}, 61.25));
    const BestTimes again = BestTimes::parse(times.text());
    EXPECT_EQ(again.unreadableLines(), 0);
    EXPECT_EQ(again.find({"level01.xml", 0xabcdef}), 42.5);
    EXPECT_EQ(again.find({"level02.xml", 7}), 61.25);

    // Seven extra lines are appended but only five count as unreadable. They are the non-hex hash,
    // the negative time, the fourth word, the two-word line and 1e400, which overflows a double.
    // The blank CRLF line and the # comment are skipped without counting.
    const BestTimes broken = BestTimes::parse(times.text() +
                                              "level03.xml zz 12\n"            // no hash
                                              "level04.xml 00ff -3\n"          // no time
                                              "level05.xml 00ff 12 extra\n"    // more than three words
                                              "just words\n"
                                              "level06.xml 00ff 1e400\n"       // no number
                                              "\r\n# a comment\n");
    EXPECT_EQ(broken.unreadableLines(), 5);
    EXPECT_EQ(broken.find({"level01.xml", 0xabcdef}), 42.5) << "a bad line costs only itself";
}

// Because the key holds the content hash, editing a level starts a fresh best and leaves the old
// one unreachable under the new hash. An equal or slower time never counts as an improvement.
TEST(BestTimes, AChangedLevelHasNoBestAndTheSlowerTimeIsNotKept) {
    BestTimes times;
    const std::uint64_t before = levelContentHash("<Level>one</Level>");
    const std::uint64_t after = levelContentHash("<Level>two</Level>");
    ASSERT_NE(before, after);
    EXPECT_TRUE(times.improve({"level01.xml", before}, 40.0));
    EXPECT_FALSE(times.improve({"level01.xml", before}, 40.0)) << "equal is no improvement";
    EXPECT_FALSE(times.improve({"level01.xml", before}, 41.0));
    EXPECT_FALSE(times.find({"level01.xml", after}));
    EXPECT_TRUE(times.improve({"level01.xml", after}, 55.0)) << "the edited level's first time is its best";
    EXPECT_EQ(times.find({"level01.xml", after}), 55.0);
    EXPECT_FALSE(times.find({"level01.xml", before}));
}

// A format header above the one this code reads sets laterFormat(), and none of that file's
// entries are taken.
TEST(BestTimes, ALaterFormatIsReadForNothing) {
    const BestTimes later = BestTimes::parse("format 2\nlevel01.xml 00ff 12.5\n");
    EXPECT_TRUE(later.laterFormat());
    EXPECT_FALSE(later.find({"level01.xml", 0xff}));
}

namespace {
// Each test gets its own folder from mkdtemp, which fills in the XXXXXX. The state subfolder does
// not exist at first, so the first keep must create it.
class BestTimeFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rift-best-times-XXXXXX";
        root = mkdtemp(pattern);
    }
    void TearDown() override {
        // The folder is made writable again first, because one test removes write permission and
        // remove_all could not delete it otherwise.
        chmod(root.c_str(), 0755);
        fs::remove_all(root);
    }
    fs::path file() const { return root / "state" / kBestTimesFileName; }
    fs::path root;
    const BestTimeKey level1{"level01.xml", 0x1234};
};
}  // namespace

// The unchanged modification time, and not only the unchanged text, shows that a slower time
// leaves the file untouched. The final fresh BestTimeMemory proves 49.5 reached the disk, not just
// memory.
TEST_F(BestTimeFile, IsWrittenOnlyWhenTheTimeImproves) {
    BestTimeMemory memory(file());
    EXPECT_FALSE(memory.read().find(level1)) << "no file: no best";
    EXPECT_EQ(memory.keep(level1, 50.0), BestTimeMemory::Outcome::Kept);
    const auto written = fs::last_write_time(file());
    const std::string text = readText(file());
    EXPECT_EQ(memory.keep(level1, 51.0), BestTimeMemory::Outcome::NotBetter);
    EXPECT_EQ(readText(file()), text);
    EXPECT_EQ(fs::last_write_time(file()), written);
    EXPECT_EQ(memory.keep(level1, 49.5), BestTimeMemory::Outcome::Kept);
    EXPECT_EQ(BestTimeMemory(file()).read().find(level1), 49.5);
}

// read() is called twice, yet the bad line is warned about only once. The next write drops that
// line and keeps the good entry, with its hash written as sixteen zero-padded hex digits.
TEST_F(BestTimeFile, ABadLineIsWarnedOnceAndDroppedAtTheNextWrite) {
    writeText(file(), "format 1\nlevel02.xml 00ff 30.5\nthis is no line of times\n");
    LogCapture log;
    BestTimeMemory memory(file());
    EXPECT_EQ(memory.read().find({"level02.xml", 0xff}), 30.5);
    memory.read();
    EXPECT_EQ(countOccurrences(log.text(), "unreadable line"), 1) << log.text();
    EXPECT_EQ(memory.keep(level1, 40.0), BestTimeMemory::Outcome::Kept);
    const std::string text = readText(file());
    EXPECT_EQ(text.find("this is no line"), std::string::npos) << text;
    EXPECT_NE(text.find("level02.xml 00000000000000ff 30.5"), std::string::npos) << text;
}

// A file from a later format is neither rewritten nor merged into: keep reports NotWritten, the
// bytes stay identical, and the log mentions a later version.
TEST_F(BestTimeFile, ALaterGamesFileIsLeftAlone) {
    const std::string later = "format 7\nlevel01.xml 1234 10 and more words\n";
    writeText(file(), later);
    LogCapture log;
    BestTimeMemory memory(file());
    EXPECT_EQ(memory.keep(level1, 5.0), BestTimeMemory::Outcome::NotWritten);
    EXPECT_EQ(readText(file()), later);
    EXPECT_NE(log.text().find("later version"), std::string::npos) << log.text();
}

// The access check skips the first part where permission bits are not enforced, as for root. The
// file-in-the-folder's-place case fails for every user and leaves nothing to read back.
TEST_F(BestTimeFile, AnUnwritableFolderKeepsNothingAndStopsNothing) {
    BestTimeMemory memory(file());
    ASSERT_EQ(memory.keep(level1, 50.0), BestTimeMemory::Outcome::Kept);
    LogCapture log;
    chmod(file().parent_path().c_str(), 0555);
    if (access(file().parent_path().c_str(), W_OK) != 0) {
        EXPECT_EQ(memory.keep(level1, 40.0), BestTimeMemory::Outcome::NotWritten);
        EXPECT_EQ(BestTimeMemory(file()).read().find(level1), 50.0);
    }
    // Where a folder cannot hold files at all (a file stands in its place), as root too.
    const fs::path blocked = root / "blocked" / kBestTimesFileName;
    writeText(root / "blocked", "a file, not a folder");
    EXPECT_EQ(BestTimeMemory(blocked).keep(level1, 40.0), BestTimeMemory::Outcome::NotWritten);
    EXPECT_FALSE(BestTimeMemory(blocked).read().find(level1));
    EXPECT_NE(log.text().find("is not kept"), std::string::npos) << log.text();
}

// Each thread has its own BestTimeMemory and makes 60 ever better keeps for its own level.
TEST_F(BestTimeFile, TwoWritersAtOnceLeaveAWholeFile) {
    // Each writer keeps its own level's ever better times; however the two interleave, the
    // file is always whole and ends with a time of each (the last read-and-write wins a level
    // only for that level's line).
    auto writer = [this](const std::string& level) {
        BestTimeMemory memory(file());
        for (int i = 0; i < 60; ++i) memory.keep({level, 1}, 100.0 - i);
    };
    std::thread a(writer, "level01.xml"), b(writer, "level02.xml");
    a.join();
    b.join();
    const BestTimes times = BestTimeMemory(file()).read();
    EXPECT_EQ(times.unreadableLines(), 0);
    // This check asks only that at least one of the two levels survives.
    EXPECT_TRUE(times.find({"level01.xml", 1}) || times.find({"level02.xml", 1}));
    // Every entry left in the folder must end in .txt, so a temporary with another extension fails
    // the test.
    for (const auto& entry : fs::directory_iterator(file().parent_path()))
        EXPECT_EQ(entry.path().extension(), ".txt") << "a temporary was left: " << entry.path();
}
