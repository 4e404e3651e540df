// Rebinding in the real game: a jump bound to J in the player's own settings file jumps and
// Space no longer does; a line the game cannot read keeps the default with one warning; the
// Controls page driven by keys and by a controller binds, swaps a control another action
// had, cancels and resets; and what the page saved plays in the next run.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/ControlsPage.h"
#include "app/screens/PauseMenu.h"
#include "support/GameRunner.h"
#include "support/PrivateXServer.h"

namespace {

// The level's state the game logs as it pauses: the world's positions at that frame.
std::string pausedWorld(const std::string& output) {
    std::smatch found;
    if (!std::regex_search(output, found, std::regex("game paused \\(([^)]*)\\)"))) return {};
    return found[1].str();
}

// Level 1 at 1/60 s: `jumpKey` pressed at frame 20 (none: nothing pressed), the pause at frame
// 40, while a jump from frame 20 is still in the air. The world logged at the pause.
std::string worldAfterPressing(const GameFolder& folder, const std::string& jumpKey, std::string* output = nullptr) {
    std::string script = "40 key press P\n41 key release P\n";
    if (!jumpKey.empty()) script += "20 key press " + jumpKey + "\n26 key release " + jumpKey + "\n";
    folder.writeFile("jump.txt", script);
    const RunResult result =
        folder.runGame({"1", "--hidden", "--no-draw", "--fixed-dt", "0.0166667", "--script", "jump.txt", "--frames", "45"});
    EXPECT_TRUE(result.exited) << result.output;
    if (output) *output = result.output;
    const std::string world = pausedWorld(result.output);
    EXPECT_FALSE(world.empty()) << result.output;
    return world;
}

// A script of presses, each let go on the next frame, one every other frame from `frame` on.
class Presses {
public:
    Presses(int firstFrame, std::string device) : frame(firstFrame), device(std::move(device)) {}
    Presses& press(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) {
            text += std::to_string(frame) + " " + device + " press " + name + "\n" + std::to_string(frame + 1) + " " +
                    device + " release " + name + "\n";
            frame += 2;
        }
        return *this;
    }
    Presses& wait(int frames) {
        frame += frames;
        return *this;
    }
    std::string text;
    int frame;

private:
    std::string device;
};

int rowOf(const std::vector<MenuItem>& items, const char* label) {
    const auto at = std::find_if(items.begin(), items.end(), [&](const MenuItem& item) { return std::string(item.label) == label; });
    return static_cast<int>(at - items.begin());
}
const int kSettingsRow = rowOf(pauseMenuItems(), "Settings");
const int kControlsRow = rowOf(settingsMenuItems(), kControlsTitle);
// The Controls page's rows: the actions in their order, then the two resets.
constexpr int kJumpRow = 4, kRespawnRow = 7, kResetKeyboardIndex = 8, kResetControllerIndex = 9;

// "setting bind_jump = ..." lines in the order the game logged them.
std::vector<std::string> bindingLines(const std::string& output) {
    std::vector<std::string> lines;
    const std::regex line("setting (bind_[a-z_]+ = [^\\n\\r]*)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        lines.push_back((*it)[1].str());
    return lines;
}

RunResult runPage(const GameFolder& folder, const std::string& script, int frames, const std::string& picture) {
    folder.writeFile("page.txt", script);
    std::vector<std::string> arguments = {"1", "--fixed-dt", "0.0166667", "--script", "page.txt", "--frames", std::to_string(frames)};
    if (!picture.empty()) {
        arguments.push_back("--screenshot");
        arguments.push_back(picture);
    }
    return folder.runGame(arguments, "\n", 300);
}

void keepPicture(const GameFolder& folder, const std::string& name) {
    if (const char* keep = std::getenv("RIFT_KEEP_PICTURES"))
        std::filesystem::copy_file(folder.path() + "/" + name, std::string(keep) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

TEST(Rebinding, AJumpBoundToJJumpsAndSpaceNoLongerDoes) {
    GameFolder folder;
    const std::string idle = worldAfterPressing(folder, "");
    const std::string spaceJump = worldAfterPressing(folder, "SPACE");
    ASSERT_NE(idle, spaceJump) << "Space made no jump to compare with";

    folder.writeFile(kPlayerConfigFile, "# mine\nbind_jump = J\n");
    EXPECT_EQ(worldAfterPressing(folder, "J"), spaceJump);
    EXPECT_EQ(worldAfterPressing(folder, "SPACE"), idle);

    // A name the game does not know: one warning, and Space still jumps.
    folder.writeFile(kPlayerConfigFile, "bind_jump = Spcae\n");
    std::string output;
    EXPECT_EQ(worldAfterPressing(folder, "SPACE", &output), spaceJump);
    EXPECT_EQ(countOccurrences(output, "[warning] config:"), 1) << output;
    EXPECT_NE(output.find("bind_jump = \"Spcae\""), std::string::npos) << output;
}

TEST(Rebinding, TheControlsPageDrivenByKeysBindsSwapsCancelsAndResets) {
    PrivateXServer display;  // the menus follow the pointer: a display of its own keeps it still
    ASSERT_TRUE(display.running());
    GameFolder folder;
    Presses keys(10, "key");
    keys.press("P").wait(2).press("DOWN", kSettingsRow).press("ENTER").press("DOWN", kControlsRow).press("ENTER");
    keys.press("DOWN", kJumpRow).press("ENTER").press("J");                             // Jump: J
    keys.press("DOWN", kRespawnRow - kJumpRow).press("ENTER").press("J");               // Respawn: J, Jump takes R
    const int swapped = keys.frame - 1;  // as J is let go
    keys.press("ENTER").press("ESCAPE");                                                 // a capture cancelled
    keys.press("ENTER").press("F5").press("7").press("ESCAPE");                          // refused, then cancelled
    const std::string beforeReset = keys.text;
    const int beforeResetFrames = keys.frame + 4;
    keys.press("DOWN", kResetKeyboardIndex - kRespawnRow).press("ENTER");                  // defaults again
    keys.press("ESCAPE").press("ESCAPE").press("P");                                     // back, back, resume

    const RunResult result = runPage(folder, keys.text, keys.frame + 4, std::to_string(swapped) + ":keys-swap.png");
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0) << "Escape or a digit in the capture ended the run\n" << result.output;
    EXPECT_NE(result.output.find("game resumed"), std::string::npos) << result.output;
    const std::vector<std::string> expected = {
        "bind_jump = J, pad:A",
        "bind_jump = R, pad:A",
        "bind_respawn = J, pad:Y",
        "bind_jump = Space, pad:A",
        "bind_respawn = R, pad:Y",
    };
    EXPECT_EQ(bindingLines(result.output), expected) << result.output;
    const std::string saved = folder.readFile(kPlayerConfigFile);
    EXPECT_NE(saved.find("bind_jump = Space, pad:A\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("bind_respawn = R, pad:Y\n"), std::string::npos) << saved;
    keepPicture(folder, "keys-swap.png");

    // Without the reset the swap is saved, and the next run plays it: R jumps.
    GameFolder second;
    const std::string spaceJump = worldAfterPressing(second, "SPACE");
    const RunResult swap = runPage(second, beforeReset, beforeResetFrames, "");
    ASSERT_TRUE(swap.exited) << swap.output;
    const std::string kept = second.readFile(kPlayerConfigFile);
    EXPECT_NE(kept.find("bind_jump = R, pad:A\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("bind_respawn = J, pad:Y\n"), std::string::npos) << kept;
    EXPECT_EQ(worldAfterPressing(second, "R"), spaceJump);
}

TEST(Rebinding, TheControlsPageDrivenByAControllerBindsSwapsCancelsAndResets) {
    PrivateXServer display;
    ASSERT_TRUE(display.running());
    GameFolder folder;
    Presses pad(10, "pad");
    pad.press("START").wait(2).press("DPAD_DOWN", kSettingsRow).press("A").press("DPAD_DOWN", kControlsRow).press("A");
    pad.press("DPAD_DOWN", kJumpRow).press("A").press("B");                                  // a capture cancelled
    pad.press("A").press("BACK").press("X");                                                 // Back refused; Jump: X
    pad.press("DPAD_DOWN", kRespawnRow - kJumpRow).press("A").press("X");                    // Respawn: X, Jump takes Y
    const int swapped = pad.frame - 1;  // as X is let go
    pad.press("DPAD_DOWN", kResetControllerIndex - kRespawnRow).press("A");                    // defaults again
    pad.press("B").press("B").press("START");                                                // back, back, resume

    const RunResult result = runPage(folder, "2 pad connect\n" + pad.text, pad.frame + 4,
                                     std::to_string(swapped) + ":pad-swap.png");
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("game resumed"), std::string::npos) << result.output;
    const std::vector<std::string> expected = {
        "bind_jump = Space, pad:X",
        "bind_jump = Space, pad:Y",
        "bind_respawn = R, pad:X",
        "bind_jump = Space, pad:A",
        "bind_respawn = R, pad:Y",
    };
    EXPECT_EQ(bindingLines(result.output), expected) << result.output;
    keepPicture(folder, "pad-swap.png");
}
