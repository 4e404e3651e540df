// The player's own settings file: read over the shipped one key by key, written back
// with only the keys the player changed (comments and order kept), and replaced in one
// step so that a write cut short leaves the old file whole.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/run/PlayerSettings.h"
#include "core/Config.h"
#include "core/SettingsText.h"
#include "platform/PlayerFiles.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// A shipped file and a settings home of the test's own; XDG_CONFIG_HOME points there.
class PlayerSettings : public ::testing::Test {
protected:
    // SetUp gives each test its own folder: mkdtemp swaps the six X's for a unique suffix.
    // XDG_CONFIG_HOME is pointed at its "home" subfolder for as long as `environment` holds the
    // variable, and the Config singleton is reset so no setting from an earlier test carries over.
    void SetUp() override {
        char pattern[] = "/tmp/rift-player-settings-XXXXXX";
        root = mkdtemp(pattern);
        environment.emplace("XDG_CONFIG_HOME", (root / "home").string());
        Config::getInstance().resetToDefaults();
    }
    // The environment variable is released first and Config is reset again. The riftgame folder
    // then gets its write bit back, because one test leaves it at 0555 and remove_all cannot
    // delete entries from a folder without write permission.
    void TearDown() override {
        environment.reset();
        Config::getInstance().resetToDefaults();
        chmod((root / "home" / "riftgame").c_str(), 0755);
        fs::remove_all(root);
    }
    // shipped() is the game's own file at the root; own() is where the player's file is expected
    // under the XDG home.
    fs::path shipped() const { return root / "config.ini"; }
    fs::path own() const { return root / "home" / "riftgame" / "config.ini"; }

    fs::path root;
    std::optional<ScopedEnvironmentVariable> environment;
};

}  // namespace

// An absolute XDG_CONFIG_HOME decides the path. After it is set to a relative one, the expected
// path falls back to HOME/.config, and that check is skipped when HOME is unset or empty.
TEST_F(PlayerSettings, ThePlayersFileLiesInTheSettingsHome) {
    EXPECT_EQ(playerSettingsFile(), own());
    setenv("XDG_CONFIG_HOME", "relative/home", 1);  // a relative XDG folder is invalid: ignored
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(playerSettingsFile(), fs::path(home) / ".config" / "riftgame" / "config.ini");
    }
}

// Each case layers one line of the player's file over one line of the shipped file and reads a
// single key back as text, covering a key in one file only, in both, broken or out of range, and
// in neither.
TEST_F(PlayerSettings, ThePlayersFileIsReadOverTheShippedOneKeyByKey) {
    struct Case {
        const char* name;
        const char* shippedLine;  // in the shipped file
        const char* ownLine;      // in the player's file (nullptr: no file at all)
        const char* key;
        const char* expected;     // Config::valueText afterwards
    };
    // In the volume case, 250 is held at the limit and reads back as "100". A key named in neither
    // file reads back as the game's default.
    const Case cases[] = {
        {"key only in the shipped file", "screen_width = 800", "mouse_sensitivity = 0.3", "screen_width", "800"},
        {"key only in the player's file", "screen_width = 800", "mouse_sensitivity = 0.3", "mouse_sensitivity", "0.3"},
        {"key in both: the player's wins", "field_of_view = 70", "field_of_view = 80", "field_of_view", "80"},
        {"a broken number in the player's file keeps the shipped value", "render_scale = 0.5",
         "render_scale = 0,5x", "render_scale", "0.5"},
        {"an unreadable float keeps the shipped value", "mouse_sensitivity = 0.4", "mouse_sensitivity = fast",
         "mouse_sensitivity", "0.4"},
        {"an out-of-range volume is held at the limit", "music_volume = 40", "music_volume = 250", "music_volume",
         "100"},
        {"named in neither: the game's own default, auto", "screen_width = 800", "mouse_sensitivity = 0.3",
         "render_scale", "auto"},
        {"no player's file: the shipped settings", "fullscreen = borderless", nullptr, "fullscreen", "borderless"},
        {"no player's file, nothing shipped: the default", "# empty", nullptr, "field_of_view", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset and the removal of the whole home folder come before writing, so a case whose
        // ownLine is nullptr really has no player's file and inherits no value from the case
        // before.
        Config::getInstance().resetToDefaults();
        fs::remove_all(root / "home");
        writeText(shipped(), std::string("# shipped\n") + c.shippedLine + "\n");
        if (c.ownLine) writeText(own(), std::string("# mine\n") + c.ownLine + "\n");
        loadLayeredSettings(shipped().string());
        EXPECT_EQ(Config::getInstance().valueText(c.key), c.expected);
    }
}

// withSettings works on text alone. A line that sets a changed key is rewritten as "key = value",
// so "field_of_view=70" becomes "field_of_view = 85", while untouched lines keep even their
// trailing spaces.
TEST(SettingsText, OnlyTheChangedKeysChangeAndEverythingElseStays) {
    struct Case {
        const char* name;
        std::string before;
        std::vector<std::pair<std::string, std::string>> values;
        std::string after;
    };
    // In the CR-LF case "music_volume = 10\r\n" becomes "music_volume = 20\r\n", and the appended
    // aim_mark line takes the same "\r\n" ending. Without a final line end, only an appended key
    // adds "\n" after the old last line.
    const Case cases[] = {
        {"a key set in the file: its line changes, comments and order stay",
         "# mine\nmouse_sensitivity = 0.2   \n\n# the view\nfield_of_view=70\n",
         {{"field_of_view", "85"}},
         "# mine\nmouse_sensitivity = 0.2   \n\n# the view\nfield_of_view = 85\n"},
        {"a key the file does not set goes at the end", "# mine\nmouse_sensitivity = 0.2\n",
         {{"music_volume", "40"}}, "# mine\nmouse_sensitivity = 0.2\nmusic_volume = 40\n"},
        {"an empty file", "", {{"aim_mark", "false"}}, "aim_mark = false\n"},
        {"a commented-out key is no setting", "# field_of_view = 70\n", {{"field_of_view", "55"}},
         "# field_of_view = 70\nfield_of_view = 55\n"},
        {"a key set twice: the line that counts (the last) changes", "fullscreen = true\nfullscreen = false\n",
         {{"fullscreen", "borderless"}}, "fullscreen = true\nfullscreen = borderless\n"},
        {"CR-LF line ends stay CR-LF", "# mine\r\nmusic_volume = 10\r\n", {{"music_volume", "20"}, {"aim_mark", "true"}},
         "# mine\r\nmusic_volume = 20\r\naim_mark = true\r\n"},
        {"a last line without a line end", "music_volume = 10", {{"music_volume", "30"}}, "music_volume = 30"},
        {"a last line without a line end, then an appended key", "music_volume = 10", {{"aim_mark", "true"}},
         "music_volume = 10\naim_mark = true\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withSettings(c.before, c.values), c.after);
    }
}

// After layering, parseLine changes two keys in Config and only those two are passed to the save.
// mouse_sensitivity is rewritten where it stood, field_of_view is appended, and screen_width from
// the shipped file is never copied in.
TEST_F(PlayerSettings, SavingWritesOnlyTheChangedKeysIntoThePlayersFile) {
    writeText(shipped(), "screen_width = 800\nmouse_sensitivity = 0.2\n");
    writeText(own(), "# my settings\nmouse_sensitivity = 0.3\n");
    loadLayeredSettings(shipped().string());
    Config::getInstance().parseLine("field_of_view = 75");
    Config::getInstance().parseLine("mouse_sensitivity = 0.35");
    std::string error;
    ASSERT_TRUE(savePlayerSettings({"field_of_view", "mouse_sensitivity"}, error)) << error;
    EXPECT_EQ(readText(own()), "# my settings\nmouse_sensitivity = 0.35\nfield_of_view = 75\n");
    EXPECT_EQ(readText(shipped()), "screen_width = 800\nmouse_sensitivity = 0.2\n");  // never written
    // No temporary named after the file with ".new" remains beside it after a successful save.
    EXPECT_FALSE(fs::exists(own().string() + ".new"));
}

// SetUp creates only the root, so this save has to create home/riftgame and a file holding just
// the one key.
TEST_F(PlayerSettings, AFirstSaveMakesTheFolderAndTheFile) {
    Config::getInstance().parseLine("render_scale = 0.5");
    std::string error;
    ASSERT_TRUE(savePlayerSettings({"render_scale"}, error)) << error;
    EXPECT_EQ(readText(own()), "render_scale = 0.5\n");
}

TEST_F(PlayerSettings, AWriteCutShortLeavesTheOldFileWhole) {
    const std::string old = "# my settings\nmusic_volume = 30\n";
    writeText(own(), old);
    // The process ends between writing the new file and putting it in place, as a crash would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        platform::replaceFileContents(own(), "# my settings\nmusic_volume = 80\naim_mark = false\n", error,
                                      [] { _exit(3); });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 3 shows the hook ran; a 0 would mean the replace finished without ever reaching it.
    EXPECT_EQ(WEXITSTATUS(status), 3);  // it did end at that point
    EXPECT_EQ(readText(own()), old);

    // The next save replaces the file whole beside what the cut-short one left; once that
    // is an hour old, a save clears it away.
    std::vector<fs::path> left;
    // Exactly one other entry is expected in the folder: the temporary the cut-short write left
    // behind.
    for (const auto& entry : fs::directory_iterator(own().parent_path()))
        if (entry.path() != own()) left.push_back(entry.path());
    ASSERT_EQ(left.size(), 1u);
    std::string error;
    ASSERT_TRUE(platform::replaceFileContents(own(), "music_volume = 80\n", error)) << error;
    EXPECT_EQ(readText(own()), "music_volume = 80\n");
    EXPECT_TRUE(fs::exists(left[0])) << "a temporary of a save that may still be running was removed";
    // Backdating the leftover by two hours makes it older than the hour, so the next save removes
    // it.
    fs::last_write_time(left[0], fs::file_time_type::clock::now() - std::chrono::hours(2));
    ASSERT_TRUE(platform::replaceFileContents(own(), "music_volume = 90\n", error)) << error;
    EXPECT_FALSE(fs::exists(left[0]));
    EXPECT_EQ(readText(own()), "music_volume = 90\n");
}

// Two children each save their own text 1000 times. The parent keeps reading the file until both
// have been reaped and counts every read that matches neither text.
TEST_F(PlayerSettings, TwoGamesSavingAtOnceLeaveOneWholeFile) {
    // Two texts of different lengths: a mixture of the two would show as neither.
    const std::string texts[] = {"# first game\nmusic_volume = 10\n" + std::string(3000, 'a') + "\n",
                                 "# second game\naim_mark = false\n" + std::string(700, 'b') + "\n"};
    writeText(own(), texts[0]);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            int failures = 0;
            for (int save = 0; save < 1000; ++save) {
                std::string error;
                if (!platform::replaceFileContents(own(), texts[w], error)) ++failures;
            }
            _exit(failures == 0 ? 0 : 1);
        }
    }
    int reads = 0, strayReads = 0;
    std::string firstStray;
    for (int running = 2; running > 0;) {
        const std::string seen = readText(own());
        ++reads;
        // Only the first stray read is kept, cut to 60 characters to keep the failure message
        // short.
        if (seen != texts[0] && seen != texts[1] && strayReads++ == 0) firstStray = seen.substr(0, 60);
        for (pid_t& writer : writers) {
            int status = 0;
            // waitpid with WNOHANG polls without blocking. A writer set to 0 is not waited for
            // again, and `running` falls to 0 once both are reaped.
            if (writer > 0 && waitpid(writer, &status, WNOHANG) == writer) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save of writer " << writer << " failed";
                writer = 0;
                --running;
            }
        }
    }
    EXPECT_EQ(strayReads, 0) << strayReads << " reads of " << reads << " found neither text, the first: \""
                             << firstStray << '"';
    const std::string last = readText(own());
    EXPECT_TRUE(last == texts[0] || last == texts[1]);
    // The folder must hold exactly one entry, the file itself, so neither writer left a temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(own().parent_path()), fs::directory_iterator()), 1)
        << "the temporaries are gone";
}

TEST_F(PlayerSettings, ASaveThroughALinkReplacesTheFileItLeadsTo) {
    // A player who keeps the settings in a dotfiles folder and links them in.
    const fs::path kept = root / "dotfiles" / "riftgame.ini";
    writeText(kept, "music_volume = 30\n");
    fs::create_directories(own().parent_path());
    // The relative target resolves from home/riftgame up two levels to root/dotfiles/riftgame.ini.
    fs::create_symlink("../../dotfiles/riftgame.ini", own());
    std::string error;
    ASSERT_TRUE(platform::replaceFileContents(own(), "music_volume = 80\n", error)) << error;
    // The save must keep the link as a link and write the new text into the file it leads to.
    EXPECT_TRUE(fs::is_symlink(own()));
    EXPECT_EQ(readText(kept), "music_volume = 80\n");
    EXPECT_EQ(readText(own()), "music_volume = 80\n");
}

TEST_F(PlayerSettings, AFolderThatCannotBeWrittenFailsWithAReasonAndKeepsTheFile) {
    fs::path target = own();
    // Permission bits do not stop root. With a 250-character name, a temporary named after the
    // file no longer fits the usual 255-byte name limit, so the write still fails.
    if (geteuid() == 0) {
        // root writes anywhere: give the file a name so long that no longer name fits beside it
        target = own().parent_path() / std::string(250, 'c');
        writeText(target, "aim_mark = true\n");
    } else {
        // The file is written before the folder becomes 0555, because once the folder is read-only
        // no file can be created in it.
        writeText(target, "aim_mark = true\n");
        chmod(own().parent_path().c_str(), 0555);
    }
    std::string error;
    EXPECT_FALSE(platform::replaceFileContents(target, "aim_mark = false\n", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // The failure reports a reason containing "cannot write" and leaves the old contents in place.
    EXPECT_EQ(readText(target), "aim_mark = true\n");
}
