// What the player is told on the picture itself, not only in the console: the aiming
// mark, or why there is none, while the ball is in the hand; and why F1 showed no help
// text. Each case plays the real game twice, alike but for one thing, and counts the
// light pixels of the same frame of both runs: the mark and the words are drawn in white,
// and level 1 and its sky have next to no light grey or white. (The pictures are not
// compared as a whole: the satellites around the ball start where the wall clock puts them.)
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ImageFile.h"
#include "support/GameRunner.h"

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

// Pixels whose every channel is at least 150 of 255 (light grey to white).
int lightPixels(const std::string& path) {
    const ImagePixels image = loadImageRgba(path);
    EXPECT_TRUE(image.loaded()) << path << ": " << image.error;
    int count = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        count += image.rgba[i] >= 150 && image.rgba[i + 1] >= 150 && image.rgba[i + 2] >= 150;
    return count;
}
// Clearly more light pixels in the first picture: a mark or a line of words, not noise.
constexpr int kDrawnPixels = 20;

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
        EXPECT_GT(lightPixels(withMark), lightPixels(withoutMark) + kDrawnPixels)
            << "nothing drawn for the ball in the hand";
    }
}

TEST(ScreenMessages, F1WithoutAViewerSaysSoOnThePicture) {
    GameFolder folder;
    // No program can show the text: the viewer is not on the search path.
    const char* previousPath = std::getenv("PATH");
    const std::string keptPath = previousPath ? previousPath : "";
    setenv("PATH", (folder.path() + "/no-programs-here").c_str(), 1);
    // A window where a line with the folder's path is still readable.
    const char* window = "screen_width = 640\nscreen_height = 360\nrender_scale = 1\n";
    const std::string withF1 =
        playAndTakePicture(folder, "f1", window, "2 cursor 320 180\n40 key press F1\n41 key release F1\n");
    const std::string withoutF1 = playAndTakePicture(folder, "plain", window, "2 cursor 320 180\n");
    setenv("PATH", keptPath.c_str(), 1);
    EXPECT_GT(lightPixels(withF1), lightPixels(withoutF1) + kDrawnPixels)
        << "F1's failure reached only the console";
}
