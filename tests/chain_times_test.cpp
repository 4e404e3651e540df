// The launcher's chain file: which of its last lines make a chain of levels 1 to 3 for
// the sandbox to show, and how far the file grows.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/ChainTimes.h"

TEST(ChainTimes, OnlyLevelsOneToThreePlayedInARowMakeAChain) {
    // One complete chain, each level's start line followed by its time. The cases append to it or
    // swap its header, so wherever a chain is expected its times are 40.5, 61.25 and 50.
    const std::string chain = chainTimesStart() + chainStartLine(1) + "\n" + chainTimeLine(1, 40.5, false) + "\n" +
                              chainStartLine(2) + "\n" + chainTimeLine(2, 61.25, false) + "\n" + chainStartLine(3) +
                              "\n" + chainTimeLine(3, 50.0, false) + "\n";
    // shown says whether finishedChain must return a run for that text.
    const struct {
        const char* name;
        std::string text;
        bool shown;
    } cases[] = {
        {"levels 1, 2, 3 then the sandbox", chain + "start 4\n", true},
        {"the sandbox not started yet", chain, false},
        {"the sandbox started a second time", chain + "start 4\nstart 4\n", false},
        {"started at level 2 (its digit pressed in level 1)",
         chainTimesStart() + "start 1\nstart 2\nlevel 2 61.25\nstart 3\nlevel 3 50\nstart 4\n", false},
        {"level 2 started again by its digit",
         chainTimesStart() + "start 1\nlevel 1 40.5\nstart 2\nstart 2\nlevel 2 61.25\nstart 3\nlevel 3 50\nstart 4\n", false},
        {"level 3 skipped by its digit", chainTimesStart() + "start 1\nlevel 1 40.5\nstart 2\nlevel 2 61.25\nstart 4\n", false},
        {"a time that is no number", chainTimesStart() + "start 1\nlevel 1 x\nstart 2\nlevel 2 61.25\nstart 3\nlevel 3 50\nstart 4\n", false},
        {"a later format", "format 2\n" + chain.substr(chain.find("start 1")) + "start 4\n", false},
        {"an earlier chain before this one", chain + "start 4\n" + chain.substr(chain.find("start 1")) + "start 4\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A run is returned only for the text's last lines: exactly one "start 4" after the starts
        // and times of levels 1, 2 and 3 in order, under the current header, with numbers for all
        // three times.
        const std::optional<ChainRun> run = finishedChain(c.text);
        EXPECT_EQ(run.has_value(), c.shown);
        // The times are checked only when a run was both expected and returned; a run that was
        // wrongly missing or present is already reported by the line above.
        if (run && c.shown) {
            EXPECT_DOUBLE_EQ(run->seconds[0], 40.5);
            EXPECT_DOUBLE_EQ(run->seconds[1], 61.25);
            EXPECT_DOUBLE_EQ(run->seconds[2], 50.0);
            EXPECT_FALSE(run->assisted);
        }
    }
    // An "assisted" mark on level 1 alone marks the whole run as assisted.
    const std::string assisted = chainTimesStart() + "start 1\nlevel 1 40.5 assisted\nstart 2\nlevel 2 61.25\nstart 3\nlevel 3 50\nstart 4\n";
    ASSERT_TRUE(finishedChain(assisted));
    EXPECT_TRUE(finishedChain(assisted)->assisted);
}

TEST(ChainTimes, TheFileKeepsOnlyItsLastLines) {
    std::string text = chainTimesStart();
    // After 500 appended lines the file stays under 1000 bytes, yet the newest line is at its end
    // and the header is still at its start, so the oldest lines after the header are the ones
    // dropped.
    for (int i = 0; i < 500; ++i) text = withChainLine(text, chainStartLine(4));
    EXPECT_LT(text.size(), 1000u);
    text = withChainLine(text, chainStartLine(1));
    // "start 1\n" is 8 characters, so the last 8 bytes must be exactly the newest line.
    EXPECT_EQ(text.substr(text.size() - 8), "start 1\n");
    // rfind with position 0 only checks whether the text begins with the header.
    EXPECT_EQ(text.rfind(chainTimesStart(), 0), 0u);
}
