// Started from the desktop menu, the game and the launcher have no terminal: a stop
// printed to standard output would be read by nobody, and the click would seem to do
// nothing. The same words then go to a message box; tests read the box's words from
// the file GameFolder names (a real box waits for a person), and one test shows the
// real box on a private display and closes it like a player.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PlayerConsole.h"
#include "support/GameRunner.h"
#include "support/PrivateXServer.h"
#include "support/TerminalRunner.h"

namespace {

std::string stopMessage(const GameFolder& folder) { return folder.readFile(GameFolder::kStopMessageFile); }

std::string firstLineOfWords(const std::string& box) {
    const size_t start = box.find('\n') + 1;
    return box.substr(start, box.find('\n', start) - start);
}

// DISPLAY and WAYLAND_DISPLAY are gone while the object lives.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> saved;
};

}  // namespace

TEST(StopMessageBox, EachStopOfTheGameShowsTheWordsItPrints) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        bool withoutDisplay;
    } cases[] = {
        {"bad option", {"1", "--frames", "zero"}, 64, false},
        {"broken level", {"1", "--frames", "5", "--hidden"}, 65, false},
        {"no display", {"1", "--frames", "5", "--hidden"}, 70, true},
        {"internal error", {"1", "--fixed-dt", "0.02", "--frames", "20", "--hidden", "--test-fault", "throw:3"}, 71, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        if (c.exitCode == 65) folder.writeFile("level/level01.xml", "<level><elements><o><name>");
        RunResult result;
        {
            std::optional<NoDisplay> noDisplay;
            if (c.withoutDisplay) noDisplay.emplace();
            result = folder.runGame(c.arguments, "", 120);
        }
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        const std::string box = stopMessage(folder);
        EXPECT_EQ(box.rfind("riftgame\n", 0), 0u) << "titled with the program's name:\n" << box;
        const std::string words = firstLineOfWords(box);
        EXPECT_GT(words.size(), 20u) << box;
        EXPECT_NE(result.output.find(words), std::string::npos) << "box:\n" << box << "\noutput:\n" << result.output;
    }
}

TEST(StopMessageBox, TheLaunchersOwnStopsShowTheirWords) {
    {
        GameFolder folder;
        folder.removeFile("bin/riftgame");
        const RunResult result = folder.run("riftstart", {}, "", 30);
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(stopMessage(folder).rfind("riftstart\ncannot start ./bin/riftgame: ", 0), 0u) << stopMessage(folder);
    }
    {
        GameFolder folder;
        folder.writeFile("bin/riftgame", "#!/bin/sh\nkill -SEGV $$\n");
        std::filesystem::permissions(folder.path() + "/bin/riftgame", std::filesystem::perms::owner_all);
        const RunResult result = folder.run("riftstart", {}, "", 30);
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(stopMessage(folder).rfind("riftstart\nthe game was ended by signal 11", 0), 0u) << stopMessage(folder);
    }
}

TEST(StopMessageBox, NoBoxWhenTheGameRunsInATerminal) {
    GameFolder folder;
    const std::string boxFile = folder.path() + "/terminal-box.txt";
    setenv(kStopMessageFileVariable, boxFile.c_str(), 1);
    const TerminalRun run = runInTerminal(folder.path(), "bin/riftgame", {"1", "--frames", "zero"}, "usage", "", 60);
    unsetenv(kStopMessageFileVariable);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_FALSE(std::filesystem::exists(boxFile)) << "a box although the words were on the terminal";
}

namespace {

// The id of a window named exactly `name` on the display, as xwininfo lists the tree
// (it reads the name as the window keeps it, UTF-8 included, where xdotool's search
// by name passes over a box whose title is only in _NET_WM_NAME); empty when none is.
std::string windowNamed(const std::string& name) {
    FILE* tree = popen("xwininfo -root -tree 2> /dev/null", "r");
    if (!tree) return {};
    std::string found;
    char line[1024];
    const std::string quoted = " \"" + name + "\": ";
    while (std::fgets(line, sizeof line, tree)) {
        const std::string text = line;
        const size_t at = text.find(quoted);
        const size_t id = text.find("0x");
        if (found.empty() && at != std::string::npos && id != std::string::npos && id < at)
            found = text.substr(id, text.find(' ', id) - id);
    }
    pclose(tree);
    return found;
}

}  // namespace

// The real box: it appears on the display, the game waits for it, and Enter closes it.
// SDL 2.26 as Debian 12 ships it shows the box through zenity (its window is titled with
// the program's name in UTF-8 only, which xdotool's search by name passes over); without
// zenity it shows none ("zenity reported error or failed to launch") and the words stay
// on the console: the test checks whichever of the two this machine has.
TEST(StopMessageBox, TheRealBoxWaitsUntilThePlayerClosesIt) {
    for (const char* tool : {"xdotool", "xwininfo"})
        ASSERT_EQ(std::system((std::string("command -v ") + tool + " > /dev/null").c_str()), 0) << tool << " is missing";
    const bool zenity = std::system("command -v zenity > /dev/null") == 0;
    PrivateXServer display;  // the key below must reach this test's box only
    ASSERT_TRUE(display.running()) << "cannot start a private X server";
    GameFolder folder;
    folder.showRealMessageBoxes();
    auto run = std::async(std::launch::async, [&] { return folder.runGame({"1", "--frames", "zero"}, "", 120); });
    if (!zenity) {
        const RunResult result = run.get();
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(result.exitCode, 64);
        EXPECT_NE(result.output.find("riftgame: --frames needs a positive number of frames"), std::string::npos)
            << result.output;
        EXPECT_TRUE(windowNamed("riftgame").empty());
        return;
    }
    std::string box;
    for (int attempt = 0; attempt < 300 && box.empty(); ++attempt) {
        ASSERT_EQ(run.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
            << "the game ended without waiting for its box\n" << folder.readFile(".output.txt");
        box = windowNamed("riftgame");
    }
    ASSERT_FALSE(box.empty()) << "no window titled riftgame";
    // A player's Enter: the box is given the focus and the key goes through the server.
    for (int attempt = 0; attempt < 100; ++attempt) {
        (void)!std::system(("xdotool windowfocus " + box + " key Return > /dev/null 2>&1").c_str());
        if (run.wait_for(std::chrono::milliseconds(200)) == std::future_status::ready) break;
    }
    const RunResult result = run.get();
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 64);
    EXPECT_TRUE(windowNamed("riftgame").empty()) << "the box stayed";
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/" + GameFolder::kStopMessageFile));
}
