// The level's time as the player sees it, in the real game at the two window sizes that
// bound what players use (1280x800 and 640x360): the corner timer while playing and the
// goal's time, best and medal over the fade. Compared with the reference pictures in
// tests/fixtures/timer (made by this test with RIFT_UPDATE_TIMER_REFERENCES=1, and looked
// at before they were committed).
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/BestTimes.h"
#include "support/GameRunner.h"
#include "support/ImageCompare.h"
#include "support/PrivateXServer.h"
#include "support/TestFiles.h"

namespace {
std::string timerFixture(const std::string& name) { return readText(std::string(RIFT_FIXTURE_DIR) + "/timer/" + name); }
}  // namespace

TEST(TimeTrialPictures, TheTimerAndTheGoalsTimesLookAsTheirReferencePictures) {
    // On the shared display other tests' windows move the pointer, and with it this view:
    // a display of its own keeps the picture the same in every run.
    PrivateXServer display;
    ASSERT_TRUE(display.running());
    const std::string level = timerFixture("level01.xml");
    // A best of 9.99 s kept before: the run beats it (about 5.1 s, silver).
    char bestLine[128];
    std::snprintf(bestLine, sizeof bestLine, "format 1\nlevel01.xml %016llx 9.99\n",
                  static_cast<unsigned long long>(levelContentHash(level)));
    const std::string referenceDir = std::string(RIFT_FIXTURE_DIR) + "/timer/";
    const bool update = std::getenv("RIFT_UPDATE_TIMER_REFERENCES") != nullptr;
    struct Case {
        int width, height;
    } cases[] = {{1280, 800}, {640, 360}};
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        GameFolder folder;
        folder.writeFile("level/level01.xml", level);
        folder.writeFile(std::string(kStateHome) + "/riftgame/" + kBestTimesFileName, bestLine);
        folder.writeFile("config.ini", "screen_width = " + std::to_string(c.width) + "\nscreen_height = " +
                                           std::to_string(c.height) + "\nrender_scale = 1\n");
        folder.writeFile("script.txt", timerFixture("route.txt"));
        // 4.3 s: the timer at 2.0 s; 8.5 s: about a second after the hit, half faded.
        const RunResult result =
            folder.runGame({"1", "--hidden", "--no-draw", "--fixed-dt", "0.0166667", "--script", "script.txt",
                            "--frames", "520", "--screenshot", "258:playing.png", "--screenshot", "510:goal.png"},
                           "", 600);
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_NE(result.output.find("best time of level01.xml kept"), std::string::npos) << result.output;
        for (const char* shot : {"playing", "goal"}) {
            const std::string drawn = folder.path() + "/" + shot + ".png";
            const std::string reference = referenceDir + shot + size + ".png";
            if (update) {
                std::filesystem::copy_file(drawn, reference, std::filesystem::copy_options::overwrite_existing);
                continue;
            }
            // Text misplaced by a few pixels already differs by more than this.
            EXPECT_LT(meanImageDifference(drawn, reference), 1.0) << shot << " against " << reference;
        }
    }
}
