// Pausing the real game: by P, by the script, by losing the window's focus to another
// window; the level (the world, the goal's timer, the frame count) is the same after a
// pause of several seconds as before it, at 1/10 s, 1/60 s and on the real clock, and
// the first frame back is an ordinary one. The pause menu and the settings screen are
// driven by keys, the mouse and the script, and a changed setting lands in the
// player's own file.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/MenuList.h"
#include "app/screens/PauseMenu.h"
#include "support/GameRunner.h"
#include "support/ImageCompare.h"
#include "support/PrivateXServer.h"

namespace {

// What the game logs when it pauses and resumes: the level's state in parentheses.
std::vector<std::string> stateLines(const std::string& output, const std::string& what) {
    std::vector<std::string> found;
    const std::regex line(what + " \\(([^)]*)\\)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

// One case of the pause screen's table: level 1 for 30 frames with `script` (which pauses
// at frame 10); whether the run ended before its last frame (Quit), and how often it resumed.
struct PauseMenuCase {
    const char* name;
    std::string script;
    bool endsEarly;
    int resumes;
};
void expectPauseMenuRun(const PauseMenuCase& c) {
    SCOPED_TRACE(c.name);
    GameFolder folder;
    folder.writeFile("script.txt", c.script);
    const RunResult result = folder.runGame(
        {"1", "--fixed-dt", "0.0166667", "--script", "script.txt", "--frames", "30", "--screenshot", "28:late.png"},
        "\n");
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(stateLines(result.output, "game paused").size(), 1u) << result.output;
    EXPECT_EQ(stateLines(result.output, "game resumed").size(), static_cast<size_t>(c.resumes)) << result.output;
    EXPECT_EQ(result.output.find("screenshot of frame 28") == std::string::npos, c.endsEarly) << result.output;
}

// Every "frame time: X" of the frame statistics, in order.
std::vector<double> reportedFrameTimes(const std::string& output) {
    std::vector<double> times;
    const std::regex report("frame time: ([0-9.]+)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), report); it != std::sregex_iterator(); ++it)
        times.push_back(std::stod((*it)[1].str()));
    return times;
}

constexpr const char* kReportEveryFrame =
    "screen_width = 320\nscreen_height = 180\nrender_scale = 1\n"
    "printFPS_in_console = true\nprintFPS_every_x_frames = 1\n";

}  // namespace

TEST(Pause, ThePausedLevelIsTheSameAfterSeveralSecondsAtAnyFrameRate) {
    struct Case {
        const char* name;
        const char* frameTime;  // nullptr: the real clock
        std::string script;
        int frames;
    };
    // W is held from before the pause to after it: a level that went on would walk the player.
    const Case cases[] = {
        {"1/10 s, paused for 4 s", "0.1",
         "3 key press W\n12 key press P\n13 key release P\n52 key press P\n53 key release P\n", 60},
        {"1/60 s, paused for 3 s", "0.0166667",
         "3 key press W\n30 key press P\n31 key release P\n210 key press P\n211 key release P\n", 220},
        {"the real clock, paused for 3 s", nullptr,
         "@0.2 key press W\n@1.5 key press P\n@1.55 key release P\n@4.5 key press P\n@4.55 key release P\n"
         "@5.0 key press ESCAPE\n",
         100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        folder.writeFile("config.ini", kReportEveryFrame);
        folder.writeFile("script.txt", c.script);
        // Level 3: spinning and circling stones, and a goal with its timer.
        std::vector<std::string> arguments = {"3", "--script", "script.txt", "--frames", std::to_string(c.frames)};
        if (c.frameTime) arguments.insert(arguments.end(), {"--fixed-dt", c.frameTime});
        const RunResult result = folder.runGame(arguments, "\n", 300);
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(result.exitCode, 0) << result.output;

        const std::vector<std::string> paused = stateLines(result.output, "game paused");
        const std::vector<std::string> resumed = stateLines(result.output, "game resumed");
        ASSERT_EQ(paused.size(), 1u) << result.output;
        ASSERT_EQ(resumed.size(), 1u) << result.output;
        // frame count (no frame and no step counted), goal timer and every object's place
        EXPECT_EQ(paused[0], resumed[0]);
        EXPECT_EQ(paused[0].find("goal timers none"), std::string::npos) << "level 3 has a goal: " << paused[0];

        // No frame the statistics counted lasted anywhere near the pause (the first
        // three hold the start-up and the first shader compiles). Half the pause: on the
        // real clock a busy machine can make a frame last a second without any pause in it.
        const std::vector<double> times = reportedFrameTimes(result.output);
        ASSERT_GT(times.size(), 5u);
        for (size_t i = 3; i < times.size(); ++i) EXPECT_LT(times[i], 1.5) << "report " << i;
    }
}

TEST(Pause, LosingTheFocusToAnotherWindowPausesTheGame) {
    if (std::system("command -v xdotool > /dev/null && command -v xmessage > /dev/null") != 0)
        GTEST_SKIP() << "xdotool or xmessage is not installed";
    PrivateXServer display;  // the focus below moves on this test's display only
    ASSERT_TRUE(display.running()) << "cannot start a private X server";
    GameFolder folder;
    folder.writeFile("config.ini", kReportEveryFrame);
    // What the game has written so far; waits (up to a minute, however busy the machine)
    // until it holds `needle` at least `count` times.
    const auto waitForOutput = [&](const std::string& needle, int count) {
        for (int attempt = 0; attempt < 600; ++attempt) {
            if (countOccurrences(folder.readFile(".output.txt"), needle) >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    };
    // No test option: the game as a player starts it (test runs leave the focus alone).
    auto run = std::async(std::launch::async, [&] { return folder.runGame({"1"}, "\n", 300); });
    // Give the game the focus until it runs frames, then let another window take it.
    bool focusedOnce = false;
    for (int attempt = 0; attempt < 120 && !focusedOnce; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        focusedOnce = std::system("xdotool search --onlyvisible --name '^Tessarite Conflict$' windowfocus "
                                  "> /dev/null 2>&1; xdotool getwindowfocus getwindowname 2>/dev/null "
                                  "| grep -q '^Tessarite Conflict$'") == 0;
    }
    ASSERT_TRUE(focusedOnce) << "the game's window never had the focus";
    // Frames run focused (past the first ones, which hold the start-up): no pause.
    const int framesSoFar = countOccurrences(folder.readFile(".output.txt"), "frame time:");
    EXPECT_TRUE(waitForOutput("frame time:", framesSoFar + 10)) << "the game runs no frames";
    const std::string otherPid = folder.path() + "/other-window.pid";
    (void)!std::system(("xmessage -name other-window 'another window' > /dev/null 2>&1 & echo $! > " + otherPid +
                        "; sleep 1; xdotool search --onlyvisible --name 'other-window|xmessage' windowfocus "
                        "> /dev/null 2>&1")
                           .c_str());
    EXPECT_TRUE(waitForOutput("game paused", 1)) << "no pause while another window has the focus";
    // The player comes back and plays on with the keys in hand, W and Space: that takes
    // them back into the level (Resume), never out of the game.
    (void)!std::system(("kill $(cat " + otherPid + ") 2> /dev/null; xdotool search --onlyvisible --name "
                        "'^Tessarite Conflict$' windowfocus --sync key --delay 200 w space > /dev/null 2>&1")
                           .c_str());
    EXPECT_TRUE(waitForOutput("game resumed", 1)) << "W and Space did not resume";
    // Playing again, Escape ends the run.
    (void)!std::system("xdotool search --onlyvisible --name '^Tessarite Conflict$' windowfocus key Escape "
                       "> /dev/null 2>&1");
    const RunResult result = run.get();
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(stateLines(result.output, "game paused").size(), 1u) << result.output;
    EXPECT_EQ(stateLines(result.output, "game resumed").size(), 1u) << result.output;
}

TEST(Pause, TheSettingsScreenDrivenByKeysWritesOnlyTheChangedKeyIntoThePlayersFile) {
    GameFolder folder;
    folder.writeFile(kPlayerConfigFile, "# my own\nmouse_sensitivity = 0.2\n");
    // P; Down, Down, Enter: Settings; Down: field of view; Right twice: 60 -> 70;
    // Escape: back to the pause screen (not the end of the run); P: resume.
    folder.writeFile("script.txt",
                     "10 key press P\n11 key release P\n"
                     "13 key press DOWN\n14 key release DOWN\n15 key press DOWN\n16 key release DOWN\n"
                     "17 key press ENTER\n18 key release ENTER\n19 key press DOWN\n20 key release DOWN\n"
                     "21 key press RIGHT\n22 key release RIGHT\n23 key press RIGHT\n24 key release RIGHT\n"
                     "25 key press ESCAPE\n26 key release ESCAPE\n27 key press P\n28 key release P\n");
    const RunResult result = folder.runGame(
        {"1", "--fixed-dt", "0.0166667", "--script", "script.txt", "--frames", "40", "--screenshot", "38:late.png"},
        "\n");
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(folder.readFile(kPlayerConfigFile), "# my own\nmouse_sensitivity = 0.2\nfield_of_view = 70\n");
    EXPECT_NE(result.output.find("setting field_of_view = 70"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("screenshot of frame 38"), std::string::npos) << "Escape ended the run";
    EXPECT_EQ(stateLines(result.output, "game resumed").size(), 1u) << result.output;
}

TEST(Pause, ThePauseScreensItemsAndAClickOutsideThemDoWhatTheySay) {
    // Row centres of the pause screen in the test window (320 x 180).
    const MenuLayout layout = menuLayout(320, 180, pauseMenuItems().size());
    const auto rowY = [&](int row) { return std::to_string(static_cast<int>(layout.firstRowTop + layout.rowHeight * (row + 0.5f))); };
    const std::string pause = "10 key press P\n11 key release P\n";
    const int kQuitRow = static_cast<int>(pauseMenuItems().size()) - 1;
    const PauseMenuCase cases[] = {
        {"a click outside the menu resumes", pause + "14 cursor 5 5\n15 mouse press 0\n16 mouse release 0\n", false, 1},
        {"a click on Resume resumes", pause + "14 cursor 160 " + rowY(0) + "\n15 mouse press 0\n16 mouse release 0\n",
         false, 1},
        {"Enter on Resume resumes", pause + "14 key press ENTER\n15 key release ENTER\n", false, 1},
        {"P again resumes", pause + "14 key press P\n15 key release P\n", false, 1},
        {"Restart level resumes, as a fresh attempt",
         pause + "14 key press DOWN\n15 key release DOWN\n16 key press ENTER\n", false, 1},
        {"Quit asks first, with No chosen: Enter keeps the pause",
         pause + "14 cursor 160 " + rowY(kQuitRow) + "\n15 mouse press 0\n16 mouse release 0\n18 key press ENTER\n", false,
         0},
        {"Quit, then Yes, ends the run",
         pause + "14 cursor 160 " + rowY(kQuitRow) + "\n15 mouse press 0\n16 mouse release 0\n18 key press UP\n"
                 "19 key release UP\n20 key press ENTER\n",
         true, 0},
        {"Escape on the quit question goes back to the pause screen, P resumes",
         pause + "14 cursor 160 " + rowY(kQuitRow) + "\n15 mouse press 0\n16 mouse release 0\n18 key press ESCAPE\n"
                 "19 key release ESCAPE\n20 key press P\n21 key release P\n",
         false, 1},
        // The walk keys move the highlight: up from the first item stays there.
        {"W on Resume stays there; Space then resumes",
         pause + "14 key press W\n15 key release W\n16 key press SPACE\n17 key release SPACE\n", false, 1},
        {"Escape on the pause screen resumes", pause + "14 key press ESCAPE\n15 key release ESCAPE\n", false, 1},
    };
    for (const PauseMenuCase& c : cases) expectPauseMenuRun(c);
}

TEST(Pause, ThePauseAndSettingsScreensLookAsTheirReferencePictures) {
    // The menus follow the real pointer once the pause frees it, and on the shared display
    // other tests' windows move that pointer (GLFW centres it in a window that captures it):
    // a display of its own keeps the hovered row the same in every run.
    PrivateXServer display;
    ASSERT_TRUE(display.running());
    // P; Down, Down, Enter: Settings; Down: the field of view is marked.
    const char* script =
        "12 key press P\n13 key release P\n16 key press DOWN\n17 key release DOWN\n18 key press DOWN\n"
        "19 key release DOWN\n20 key press ENTER\n21 key release ENTER\n22 key press DOWN\n23 key release DOWN\n";
    struct Case {
        int width, height;
    } cases[] = {{1280, 720}, {640, 360}, {1280, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameFolder folder;
        folder.writeFile("config.ini", "screen_width = " + std::to_string(c.width) + "\nscreen_height = " +
                                           std::to_string(c.height) + "\nrender_scale = 1\n");
        folder.writeFile("script.txt", script);
        const RunResult result = folder.runGame({"3", "--fixed-dt", "0.0166667", "--script", "script.txt", "--frames",
                                                 "27", "--screenshot", "14:pause.png", "--screenshot", "25:settings.png"},
                                                "\n", 300);
        ASSERT_TRUE(result.exited) << result.output;
        const std::string size = std::to_string(c.height);
        for (const char* screen : {"pause", "settings"}) {
            const std::string reference = std::string(RIFT_FIXTURE_DIR) + "/pause/" + screen + size + ".png";
            const double difference = meanImageDifference(folder.path() + "/" + screen + ".png", reference);
            // Text and panel misplaced by a few pixels already differ by more than this.
            EXPECT_LT(difference, 1.5) << screen << " against " << reference;
        }
    }
}

TEST(Pause, ThePadsStartPausesAndItsDPadAndButtonsWorkTheMenu) {
    const std::string pause = "2 pad connect\n10 pad press START\n11 pad release START\n";
    const PauseMenuCase cases[] = {
        {"Start again resumes", pause + "14 pad press START\n15 pad release START\n", false, 1},
        {"A on Resume resumes", pause + "14 pad press A\n15 pad release A\n", false, 1},
        {"D-pad down, A: Restart level", pause + "14 pad press DPAD_DOWN\n15 pad release DPAD_DOWN\n16 pad press A\n",
         false, 1},
        {"the stick pushed down four times, A: Quit asks; up, A: Yes",
         pause + "14 pad axis LEFT_Y 0.9\n15 pad axis LEFT_Y 0\n16 pad axis LEFT_Y 0.9\n17 pad axis LEFT_Y 0\n"
                 "18 pad axis LEFT_Y 0.9\n19 pad axis LEFT_Y 0\n20 pad axis LEFT_Y 0.9\n21 pad axis LEFT_Y 0\n"
                 "22 pad press A\n23 pad release A\n"
                 "24 pad press DPAD_UP\n25 pad release DPAD_UP\n26 pad press A\n",
         true, 0},
        {"the stick pushed up from Resume, A: Resume",
         pause + "14 pad axis LEFT_Y -0.9\n15 pad axis LEFT_Y 0\n16 pad press A\n", false, 1},
        {"B on the pause screen resumes", pause + "14 pad press B\n15 pad release B\n", false, 1},
        // Walking slowly back when Start is pressed: that stick is the level's until it has
        // been let go; pushing it on walks no menu. A then takes Resume.
        {"a stick held when the pause opens moves nothing until let go",
         "2 pad connect\n5 pad axis LEFT_Y 0.4\n10 pad press START\n11 pad release START\n14 pad axis LEFT_Y 0.9\n"
         "15 pad axis LEFT_Y 0.4\n16 pad axis LEFT_Y 0.9\n17 pad axis LEFT_Y 0.4\n18 pad press A\n",
         false, 1},
    };
    for (const PauseMenuCase& c : cases) expectPauseMenuRun(c);
}

namespace {

// Every "tris drawn: N" of the frame statistics, in order.
std::vector<long> reportedTriangles(const std::string& output) {
    std::vector<long> counts;
    const std::regex report("tris drawn: ([0-9]+)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), report); it != std::sregex_iterator(); ++it)
        counts.push_back(std::stol((*it)[1].str()));
    return counts;
}

}  // namespace

TEST(Pause, PausedFramesShowThePictureOfThePauseWithoutDrawingTheSceneAgain) {
    // The statistics count the scene's triangles from one report to the next, and a
    // paused frame makes no report: the first report after the pause holds every
    // triangle drawn while paused.
    GameFolder folder;
    folder.writeFile("config.ini", kReportEveryFrame);
    folder.writeFile("script.txt", "10 key press P\n11 key release P\n70 key press P\n71 key release P\n");
    const RunResult result =
        folder.runGame({"1", "--fixed-dt", "0.0166667", "--script", "script.txt", "--frames", "80"}, "", 300);
    ASSERT_TRUE(result.exited) << result.output;
    ASSERT_EQ(stateLines(result.output, "game resumed").size(), 1u) << result.output;
    const std::vector<long> counts = reportedTriangles(result.output);
    ASSERT_GT(counts.size(), 15u) << result.output;
    const long ordinary = counts[5];  // a frame of play before the pause
    ASSERT_GT(ordinary, 0);
    long largest = 0;
    for (long count : counts) largest = std::max(largest, count);
    // The frame that paused and the one that resumed draw the scene; the 58 between them do not.
    EXPECT_LE(largest, 3 * ordinary) << "the scene was drawn again in paused frames";
}

TEST(Pause, MuteAndUnmuteDuringThePauseKeepTheMusicHeldUntilResume) {
    GameFolder folder;
    // The real mixer writes what it plays into a file at the pace of a sound card.
    const std::string audio = folder.path() + "/audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
    // On the real clock, each event in a frame of its own: paused at frame 10, M twice, and
    // the run ends (a digit key) 60 frames later, still paused.
    folder.writeFile("script.txt",
                     "10 key press P\n11 key release P\n20 key press M\n21 key release M\n"
                     "40 key press M\n41 key release M\n100 key press 1\n");
    const RunResult result = folder.runGame({"1", "--script", "script.txt", "--hidden"}, "", 300);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("sound unmuted"), std::string::npos) << result.output;
    // Loudest sample of each 10 ms (16-bit stereo at 44.1 kHz).
    const std::string samples = folder.readFile("audio.raw");
    std::vector<int> peaks;
    const size_t window = 441 * 2;
    for (size_t start = 0; start + window * 2 <= samples.size(); start += window * 2) {
        int peak = 0;
        for (size_t i = start; i < start + window * 2; i += 2) {
            const int value = static_cast<int16_t>(static_cast<uint8_t>(samples[i]) |
                                                   (static_cast<uint8_t>(samples[i + 1]) << 8));
            peak = std::max(peak, std::abs(value));
        }
        peaks.push_back(peak);
    }
    // The music played, then the pause held it: after the first silence of 0.3 s that
    // follows music, nothing sounds again (how long each part lasts depends on the machine).
    size_t firstLoud = 0;
    while (firstLoud < peaks.size() && peaks[firstLoud] <= 1000) ++firstLoud;
    ASSERT_LT(firstLoud, peaks.size()) << "the music never played";
    size_t quietRun = 0, heldFrom = peaks.size();
    for (size_t i = firstLoud; i < peaks.size() && heldFrom == peaks.size(); ++i) {
        quietRun = peaks[i] <= 100 ? quietRun + 1 : 0;
        if (quietRun == 30) heldFrom = i;
    }
    ASSERT_LT(heldFrom, peaks.size()) << "the pause never held the music";
    size_t loudAfter = 0;
    for (size_t i = heldFrom; i < peaks.size(); ++i) loudAfter += peaks[i] > 1000;
    EXPECT_EQ(loudAfter, 0u) << "the music played again during the pause";
}

// The pause screen's Levels list names each level with the player's best; choosing one
// plays it as its digit key does (the run ends with its number), Escape goes back.
TEST(Pause, ChoosingALevelInTheLevelsListPlaysIt) {
    GameFolder folder;
    folder.writeFile("script.txt",
                     "10 key press P\n11 key release P\n"
                     "12 key press DOWN\n13 key release DOWN\n14 key press DOWN\n15 key release DOWN\n"
                     "16 key press DOWN\n17 key release DOWN\n18 key press ENTER\n19 key release ENTER\n"
                     "20 key press ESCAPE\n21 key release ESCAPE\n22 key press ENTER\n23 key release ENTER\n"
                     "24 key press DOWN\n25 key release DOWN\n26 key press ENTER\n27 key release ENTER\n");
    const RunResult result = folder.runGame(
        {"1", "--fixed-dt", "0.0166667", "--script", "script.txt", "--frames", "40", "--no-draw"}, "\n");
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 2) << result.output;
}
