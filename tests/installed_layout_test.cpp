// The game and the launcher installed as a system package: programs in <prefix>/games, data
// read-only in <prefix>/share/games/riftgame, started from any folder.
#include <cstdlib>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "app/run/InstalledData.h"
#include "platform/ImageFile.h"
#include "support/GameRunner.h"

namespace fs = std::filesystem;

namespace {

// RIFT_GAME_DIR is a complete game folder from the build. The installed tree links to its data
// entries and copies its programs from it.
const fs::path kGame = RIFT_GAME_DIR;

// Lists every entry below folder as a relative path with forward slashes. Listings taken before
// and after a run can then be compared. Directory links are not followed by default, so for the
// installed data this lists the five links and config.ini, which is enough to notice a file added
// there.
std::set<std::string> listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).generic_string());
    return names;
}

// A game folder whose own data is gone (only config.ini stays, with its 320x180 window),
// holding an installed tree prefix/games + prefix/share/games/riftgame whose config.ini
// asks for 256x144, so a screenshot tells which settings were read.
struct InstalledTree {
    GameFolder folder;
    // prefix and data are initialised from folder, which is declared first, so both point inside
    // the temporary game folder.
    fs::path prefix = fs::path(folder.path()) / "prefix";
    fs::path data = prefix / "share" / "games" / "riftgame";

    InstalledTree() {
        // With the game folder's own data removed, a run can only work if the program finds the
        // installed copy.
        for (const char* entry : {"level", "models", "shader", "sound", "gameinfo.txt"})
            fs::remove(fs::path(folder.path()) / entry);
        fs::create_directories(prefix / "games");
        fs::create_directories(data);
        // Each data entry is a link into the built game's data, so the installed tree holds the
        // same files without copying them.
        for (const char* entry : {"level", "models", "shader", "sound", "gameinfo.txt"})
            fs::create_symlink(kGame / entry, data / entry);
        folder.writeFile("prefix/share/games/riftgame/config.ini", "screen_width = 256\nscreen_height = 144\n");
    }
    // Only the tests that run the real game install it. The launcher test writes its own scripts
    // at the same path instead.
    void installRealGame() const { fs::copy_file(kGame / "bin" / "riftgame", prefix / "games" / "riftgame"); }
};

// Gives 0 when the image is missing or cannot be decoded, so a failed screenshot fails the width
// comparison.
int screenshotWidth(const fs::path& path) {
    const ImagePixels image = loadImageRgba(path.string());
    return image.loaded() ? image.width : 0;
}

}  // namespace

// installedDataFolder takes the program's path. It returns prefix/share/games/riftgame only for a
// program in a games folder whose data folder exists. A program in a game folder's bin, or one
// whose data was removed, gets an empty path.
TEST(InstalledLayout, DataFolderIsFoundOnlyBesideAProgramInAGamesFolder) {
    InstalledTree tree;
    const fs::path buildFolder = fs::path(tree.folder.path()) / "bin";
    EXPECT_EQ(installedDataFolder(tree.prefix / "games" / "riftgame"), tree.data);
    EXPECT_EQ(installedDataFolder(buildFolder / "riftgame"), fs::path());  // a game folder
    fs::remove_all(tree.data);
    EXPECT_EQ(installedDataFolder(tree.prefix / "games" / "riftgame"), fs::path());  // no data installed
}

// Each case starts the game from the game folder, not from the prefix. The screenshot width shows
// which config.ini won: 256 for the shipped one, 192 for the one under XDG_CONFIG_HOME. The data
// listing shows that nothing was written into the installed data.
TEST(InstalledLayout, TheInstalledGamePlaysFromAnotherFolderAndWritesOnlyThere) {
    struct Case {
        const char* name;
        const char* ownConfig;  // $XDG_CONFIG_HOME/riftgame/config.ini, or null
        int expectedWidth;
    };
    const Case cases[] = {
        {"the shipped settings", nullptr, 256},
        {"the player's own settings", "screen_width = 192\nscreen_height = 144\n", 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledTree tree;
        tree.installRealGame();
        const fs::path configHome = fs::path(tree.folder.path()) / "config-home";
        if (c.ownConfig) tree.folder.writeFile("config-home/riftgame/config.ini", c.ownConfig);
        // The variable is set only around this run and removed right after, so later cases do not
        // inherit it. In the first case it names a folder that was never created, so the shipped
        // settings apply.
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        const std::set<std::string> dataBefore = listing(tree.data);

        // Screenshot, recording and program output are all given as relative paths. Each must
        // appear in the folder the game was started from.
        const RunResult result = tree.folder.run(
            "prefix/games/riftgame",
            {"1", "--hidden", "--fixed-dt", "0.0166667", "--frames", "4", "--screenshot", "3:shot.png", "--record",
             "session.txt", "--write-programs", "programs"});
        unsetenv("XDG_CONFIG_HOME");

        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(result.exitCode, 0) << result.output;
        // The game must report the data folder it chose, and that folder must be the installed
        // one.
        EXPECT_NE(result.output.find("game data from " + tree.data.generic_string()), std::string::npos)
            << result.output;
        EXPECT_EQ(screenshotWidth(fs::path(tree.folder.path()) / "shot.png"), c.expectedWidth);
        EXPECT_TRUE(fs::is_regular_file(fs::path(tree.folder.path()) / "session.txt"));
        const fs::path programs = fs::path(tree.folder.path()) / "programs";
        EXPECT_TRUE(fs::is_directory(programs) && !fs::is_empty(programs)) << result.output;
        EXPECT_EQ(listing(tree.data), dataBefore);
    }
}

// The level path is relative to the start folder, while its models exist only in the installed
// data. A clean check shows that both lookups work in one run.
TEST(InstalledLayout, TheInstalledGameChecksALevelNamedFromAnotherFolder) {
    InstalledTree tree;
    tree.installRealGame();
    fs::copy_file(kGame / "level" / "level01.xml", fs::path(tree.folder.path()) / "mylevel.xml");
    const RunResult result = tree.folder.run("prefix/games/riftgame", {"--check-level", "mylevel.xml"});
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;  // its models come from the installed data
    EXPECT_NE(result.output.find("mylevel.xml: no problems found"), std::string::npos) << result.output;
}

TEST(InstalledLayout, TheInstalledLauncherStartsTheGameBesideItFromAnyFolder) {
    struct Case {
        const char* name;
        bool dataInstalled;
        const char* expectedCall;  // which game ran, and with which argument
    };
    const Case cases[] = {
        {"installed: the game beside the launcher", true, "installed 1\n"},
        {"not laid out as installed: ./bin/riftgame, as in a game folder", false, "game folder 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledTree tree;
        // Without the data folder, the prefix no longer counts as installed, and the launcher
        // falls back to ./bin/riftgame in the folder it runs from.
        if (!c.dataInstalled) fs::remove_all(tree.data);
        fs::copy_file(kGame / "riftstart", tree.prefix / "games" / "riftstart");
        const std::string calls = tree.folder.path() + "/calls.txt";
        tree.folder.writeFile("prefix/games/riftgame", "#!/bin/sh\necho \"installed $1\" >> " + calls + "\nexit 0\n");
        tree.folder.writeFile("bin/riftgame", "#!/bin/sh\necho \"game folder $1\" >> " + calls + "\nexit 0\n");
        for (const char* game : {"prefix/games/riftgame", "bin/riftgame"})
            fs::permissions(tree.folder.path() + "/" + game, fs::perms::owner_all);

        const RunResult result = tree.folder.run("prefix/games/riftstart", {});
        ASSERT_TRUE(result.exited);
        // Both cases print the same launcher output: one start, then the script's exit code 0.
        EXPECT_EQ(result.output, "start\nexit last code 0\n");
        EXPECT_EQ(tree.folder.readFile("calls.txt"), c.expectedCall);
    }
}
