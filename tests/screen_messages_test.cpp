// What the player is told on the picture itself, not only in the console: the aiming
// mark, or why there is none, while the ball is in the hand; and why F1 showed no help
// text. Each case plays the real game twice, alike but for one thing, and compares the
// same frame of both runs: the game draws deterministically, so any difference is what
// the one thing put on the picture.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameRunner.h"
#include "support/ImageCompare.h"

namespace {

constexpr const char* kScreenshotFrame = "60";  // 6 s in: the level's title has gone

// Level 1 at 1/10 s a frame with `script` and `config`, and the picture of kScreenshotFrame.
std::string playAndTakePicture(const GameFolder& folder, const std::string& name, const std::string& config,
                               const std::string& script) {
    folder.writeFile("config.ini", config);
    folder.writeFile(name + ".txt", script);
    const RunResult result =
        folder.runGame({"1", "--fixed-dt", "0.1", "--script", name + ".txt", "--frames", "62", "--screenshot",
                        std::string(kScreenshotFrame) + ":" + name + ".png"},
                       "", 300);
    EXPECT_TRUE(result.exited && result.exitCode == 0) << result.output;
    return folder.path() + "/" + name + ".png";
}

constexpr const char* kSmallWindow = "screen_width = 320\nscreen_height = 180\nrender_scale = 1\n";

}  // namespace

TEST(ScreenMessages, HoldingTheBallShowsTheAimingMarkOrSaysWhyThereIsNone) {
    // The view turns 0.15 degrees a pixel at the shipped sensitivity; the ball is grabbed
    // (right button) before the view moves.
    struct Case {
        const char* name;
        int pointerY;  // where the pointer goes from the middle (90): up is smaller
    } cases[] = {
        {"looking ahead", 90},
        {"looking 20 degrees up", -43},
        {"looking 35 degrees up: the ball lands below the picture", -143},
        {"looking 75 degrees up: the ball never comes down within reach", -410},
        {"looking 40 degrees down", 357},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        const std::string script = "2 cursor 160 90\n10 mouse press 1\n12 mouse release 1\n20 cursor 160 " +
                                   std::to_string(c.pointerY) + "\n";
        const std::string withMark =
            playAndTakePicture(folder, "with", std::string(kSmallWindow) + "aim_mark = true\n", script);
        const std::string withoutMark =
            playAndTakePicture(folder, "without", std::string(kSmallWindow) + "aim_mark = false\n", script);
        // Something is drawn for the ball in the hand: the mark, or the words why it is missing.
        EXPECT_GT(meanImageDifference(withMark, withoutMark), 0.01) << "nothing drawn for the ball in the hand";
    }
}

TEST(ScreenMessages, F1WithoutAViewerSaysSoOnThePicture) {
    GameFolder folder;
    // No program can show the text: the viewer is not on the search path.
    const char* previousPath = std::getenv("PATH");
    const std::string keptPath = previousPath ? previousPath : "";
    setenv("PATH", (folder.path() + "/no-programs-here").c_str(), 1);
    const std::string withF1 =
        playAndTakePicture(folder, "f1", kSmallWindow, "2 cursor 160 90\n40 key press F1\n41 key release F1\n");
    const std::string withoutF1 = playAndTakePicture(folder, "plain", kSmallWindow, "2 cursor 160 90\n");
    setenv("PATH", keptPath.c_str(), 1);
    EXPECT_GT(meanImageDifference(withF1, withoutF1), 0.01) << "F1's failure reached only the console";
}
