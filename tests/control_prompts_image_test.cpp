// The line under the pause and settings menus names the controls of the device used last:
// the same screens reached by keys and by a game controller differ there, and the prompts
// setting fixes one device whatever is pressed.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/GameRunner.h"
#include "support/ImageCompare.h"
#include "support/PrivateXServer.h"

namespace {

// P (or Start); Down, Down, Enter (or the D-pad and A): Settings.
const char* kByKeys =
    "12 key press P\n13 key release P\n16 key press DOWN\n17 key release DOWN\n18 key press DOWN\n"
    "19 key release DOWN\n20 key press ENTER\n21 key release ENTER\n";
const char* kByPad =
    "2 pad connect\n12 pad press START\n13 pad release START\n16 pad press DPAD_DOWN\n17 pad release DPAD_DOWN\n"
    "18 pad press DPAD_DOWN\n19 pad release DPAD_DOWN\n20 pad press A\n21 pad release A\n";

// Runs level 1 with the script and settings; the pause screen's picture at frame 14, the
// settings screen's at 25, in the folder's "<name>-pause.png" and "<name>-settings.png".
void takePictures(const GameFolder& folder, const std::string& name, const char* script, const std::string& settings) {
    folder.writeFile("config.ini", "screen_width = 1280\nscreen_height = 800\nrender_scale = 1\n" + settings);
    folder.writeFile(name + ".txt", script);
    const RunResult result = folder.runGame({"1", "--fixed-dt", "0.0166667", "--script", name + ".txt", "--frames", "27",
                                             "--screenshot", "14:" + name + "-pause.png", "--screenshot",
                                             "25:" + name + "-settings.png"},
                                            "\n", 300);
    ASSERT_TRUE(result.exited) << result.output;
}

}  // namespace

TEST(ControlPrompts, TheMenusNameTheControlsOfTheDeviceUsedLast) {
    PrivateXServer display;  // the menus follow the pointer: a display of its own keeps it still
    ASSERT_TRUE(display.running());
    GameFolder folder;
    takePictures(folder, "keys", kByKeys, "");
    takePictures(folder, "pad", kByPad, "");
    takePictures(folder, "padfixed", kByPad, "prompts = keyboard\n");
    for (const char* screen : {"-pause.png", "-settings.png"}) {
        const std::string keys = folder.path() + "/keys" + screen;
        // One line of text out of a million pixels: a small mean, but never none.
        EXPECT_GT(meanImageDifference(keys, folder.path() + "/pad" + screen), 0.02) << screen;
        EXPECT_LT(meanImageDifference(keys, folder.path() + "/padfixed" + screen), 0.02) << screen;
    }
    // To look at them: RIFT_KEEP_PICTURES=<folder>.
    if (const char* keep = std::getenv("RIFT_KEEP_PICTURES")) {
        for (const char* name : {"keys-pause.png", "pad-pause.png", "keys-settings.png", "pad-settings.png"})
            std::filesystem::copy_file(folder.path() + "/" + name, std::string(keep) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
}
