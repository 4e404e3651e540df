// Two assists played in the real game. Game speed 50 %: the timer fixture's route, with every
// event twice as many frames late, reaches the goal in the same world time but twice the
// frames, and the run is marked assisted and keeps no best. Text size 200 %: the smallest text
// of the pause screen at 1280x800 is about twice as tall as at 100 %, and at 640x360 no line
// of the pause, settings and Controls screens runs off the panel.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/MenuList.h"
#include "app/screens/PauseMenu.h"
#include "core/BestTimes.h"
#include "core/Config.h"
#include "platform/ImageFile.h"
#include "support/GameRunner.h"
#include "support/PrivateXServer.h"
#include "support/TestFiles.h"

namespace {

// The time-stamped route as frame-numbered events at 1/60 s, each `stretch` times as late.
std::string framedRoute(const std::string& timed, int stretch) {
    std::string framed;
    const std::regex event("^@([0-9.]+) (.*)$");
    size_t start = 0;
    while (start < timed.size()) {
        const size_t end = timed.find('\n', start);
        const std::string line = timed.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? timed.size() : end + 1;
        std::smatch found;
        if (!std::regex_match(line, found, event)) continue;
        const long frame = std::lround(std::stod(found[1].str()) * 60.0) * stretch;
        framed += std::to_string(frame) + " " + found[2].str() + "\n";
    }
    return framed;
}

long loggedNumber(const std::string& output, const std::string& pattern) {
    std::smatch found;
    if (!std::regex_search(output, found, std::regex(pattern))) return -1;
    return std::stol(found[1].str());
}

struct SpeedRun {
    RunResult result;
    long startFrame, goalFrame, steps;
};

SpeedRun playRouteAtSpeed(int percent) {
    GameFolder folder;
    folder.writeFile("level/level01.xml", readText(std::string(RIFT_FIXTURE_DIR) + "/timer/level01.xml"));
    folder.writeFile("config.ini", "screen_width = 320\nscreen_height = 180\ngame_speed = " + std::to_string(percent) + "\n");
    const int stretch = 100 / percent;
    folder.writeFile("route.txt", framedRoute(readText(std::string(RIFT_FIXTURE_DIR) + "/timer/route.txt"), stretch));
    SpeedRun run;
    run.result = folder.runGame({"1", "--hidden", "--no-draw", "--fixed-dt", "0.0166667", "--script", "route.txt",
                                 "--frames", std::to_string(700 * stretch)},
                                "", 900);
    const std::string& output = run.result.output;
    run.startFrame = loggedNumber(output, "level timer started \\(frame ([0-9]+)\\)");
    run.goalFrame = loggedNumber(output, "level time [^\\n]* steps of 1/60 s, frame ([0-9]+)\\)");
    run.steps = loggedNumber(output, "level time [^\\n(]*\\([0-9.]+ s, ([0-9]+) steps");
    const std::string best = readText(folder.path() + "/" + kStateHome + "/riftgame/" + kBestTimesFileName);
    EXPECT_EQ(best.find("level01.xml ") != std::string::npos, percent == 100) << "best times:\n" << best;
    return run;
}

}  // namespace

TEST(Assists, AtHalfSpeedTheRouteTakesTwiceTheFramesTheSameWorldTimeAndKeepsNoBest) {
    const SpeedRun full = playRouteAtSpeed(100);
    const SpeedRun half = playRouteAtSpeed(50);
    for (const SpeedRun* run : {&full, &half}) {
        ASSERT_TRUE(run->result.exited) << run->result.output;
        EXPECT_EQ(run->result.exitCode, 2) << "the goal was not reached\n" << run->result.output;
        ASSERT_GT(run->startFrame, 0) << run->result.output;
        ASSERT_GT(run->goalFrame, 0) << run->result.output;
    }
    std::printf("[ speed    ] 100 %%: frames %ld to %ld, %ld steps; 50 %%: frames %ld to %ld, %ld steps\n", full.startFrame,
                full.goalFrame, full.steps, half.startFrame, half.goalFrame, half.steps);
    // The same world time from the first move to the hit, in twice as many frames.
    EXPECT_LE(std::labs(half.steps - full.steps), 2);
    const long fullFrames = full.goalFrame - full.startFrame, halfFrames = half.goalFrame - half.startFrame;
    EXPECT_LE(std::labs(halfFrames - 2 * fullFrames), 4) << fullFrames << " frames at 100 %, " << halfFrames << " at 50 %";
    EXPECT_NE(half.result.output.find("assisted: not kept as a best"), std::string::npos) << half.result.output;
    EXPECT_EQ(full.result.output.find("assisted"), std::string::npos) << full.result.output;
}

namespace {

// Pixels of text: every channel at least this light (the menus' words are white and pale
// yellow; the dimmed level and the panel behind them stay darker).
constexpr int kTextLight = 160;

bool textPixel(const ImagePixels& image, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
    return image.rgba[i] >= kTextLight && image.rgba[i + 1] >= kTextLight && image.rgba[i + 2] >= kTextLight - 60;
}

// The heights of the bands of rows that hold text between columns left and right: one band per
// line of words (a line's glyphs, ascenders to descenders).
std::vector<int> textLineHeights(const ImagePixels& image, int left, int right) {
    std::vector<int> heights;
    int bandStart = -1;
    for (int y = 0; y <= image.height; ++y) {
        bool text = false;
        for (int x = left; y < image.height && x < right && !text; ++x) text = textPixel(image, x, y);
        if (text && bandStart < 0) bandStart = y;
        if (!text && bandStart >= 0) {
            heights.push_back(y - bandStart);
            bandStart = -1;
        }
    }
    return heights;
}

// Level 1 with the script and settings at width x height; the pictures asked for ("frame:name").
ImagePixels pausePicture(const GameFolder& folder, const std::string& script, int width, int height, int textSize,
                         int frame) {
    folder.writeFile("config.ini", "screen_width = " + std::to_string(width) + "\nscreen_height = " + std::to_string(height) +
                                       "\nrender_scale = 1\ntext_size = " + std::to_string(textSize) + "\n");
    folder.writeFile("menu.txt", script);
    const std::string name = "menu" + std::to_string(textSize) + "-" + std::to_string(height) + "-" + std::to_string(frame) + ".png";
    const RunResult result = folder.runGame(
        {"1", "--fixed-dt", "0.0166667", "--script", "menu.txt", "--frames", std::to_string(frame + 2), "--screenshot",
         std::to_string(frame) + ":" + name},
        "\n", 300);
    EXPECT_TRUE(result.exited) << result.output;
    if (const char* keep = std::getenv("RIFT_KEEP_PICTURES"))
        std::filesystem::copy_file(folder.path() + "/" + name, std::string(keep) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    return loadImageRgba(folder.path() + "/" + name);
}

const char* kOpenPause = "12 key press P\n13 key release P\n";

}  // namespace

TEST(Assists, DoubleTextSizeMakesThePauseScreensSmallestTextTwiceAsTall) {
    PrivateXServer display;  // the menus follow the pointer: a display of its own keeps it still
    ASSERT_TRUE(display.running());
    GameFolder folder;
    std::vector<int> smallest;
    for (int size : {100, 200}) {
        const ImagePixels picture = pausePicture(folder, kOpenPause, 1280, 800, size, 16);
        ASSERT_TRUE(picture.loaded());
        const std::vector<int> lines = textLineHeights(picture, 0, picture.width);
        ASSERT_GE(lines.size(), 4u) << size << " %: the title, rows and notes";
        smallest.push_back(*std::min_element(lines.begin(), lines.end()));
        std::printf("[ text     ] %d %%: %zu lines of text, the smallest %d pixels tall\n", size, lines.size(), smallest.back());
    }
    EXPECT_GE(smallest[1], 1.8 * smallest[0]);
    EXPECT_GE(smallest[0], 12) << "text under 12 pixels at 1280x800";
}

TEST(Assists, AtDoubleTextSizeNoMenuLineRunsOffThePanelAt640By360) {
    PrivateXServer display;
    ASSERT_TRUE(display.running());
    const int controlsRow = static_cast<int>(
        std::find_if(settingsMenuItems().begin(), settingsMenuItems().end(),
                     [](const MenuItem& item) { return std::string(item.label) == "Controls"; }) -
        settingsMenuItems().begin());
    std::string toSettings = kOpenPause;
    toSettings += "16 key press DOWN\n17 key release DOWN\n18 key press DOWN\n19 key release DOWN\n20 key press ENTER\n"
                  "21 key release ENTER\n";
    std::string toControls = toSettings;
    int frame = 24;
    for (int i = 0; i < controlsRow; ++i, frame += 2)
        toControls += std::to_string(frame) + " key press DOWN\n" + std::to_string(frame + 1) + " key release DOWN\n";
    toControls += std::to_string(frame) + " key press ENTER\n" + std::to_string(frame + 1) + " key release ENTER\n" +
                  std::to_string(frame + 2) + " key press DOWN\n" + std::to_string(frame + 3) + " key release DOWN\n";
    struct Screen {
        const char* name;
        std::string script;
        int frame;
        size_t rows;
    } screens[] = {
        {"pause", kOpenPause, 16, pauseMenuItems().size()},
        {"settings", toSettings, 23, settingsMenuItems().size()},
        {"controls", toControls, frame + 5, 11},
    };
    Config::getInstance().parseLine("text_size = 200");
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        GameFolder folder;
        const ImagePixels picture = pausePicture(folder, screen.script, 640, 360, 200, screen.frame);
        ASSERT_TRUE(picture.loaded());
        const MenuLayout layout = menuLayout(640, 360, screen.rows);
        const int margin = static_cast<int>(std::round(layout.rowHeight * 0.5f));
        const int left = static_cast<int>(layout.left) - margin, right = static_cast<int>(layout.right) + margin;
        ASSERT_GE(textLineHeights(picture, left, right).size(), 3u) << "no menu seen";
        int outside = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if ((x < left || x >= right) && textPixel(picture, x, y)) ++outside;
        EXPECT_EQ(outside, 0) << "text beside the panel (" << left << " to " << right << ")";
    }
    Config::getInstance().resetToDefaults();
}
