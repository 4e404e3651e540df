// What is drawn over the composed picture, seen in screenshots of the real game
// (320 x 180 under the test display): the level's sky, the aiming mark and its
// switch, the level title, the goal's fade-out, and none of it in "occlusion only".
#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SOIL/SOIL.h>
#include <gtest/gtest.h>

#include "support/GameRunner.h"
#include "support/TestFiles.h"

namespace {

constexpr const char* kFrameTime = "0.0166667";

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool loaded() const { return !rgb.empty(); }
    std::array<int, 3> at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    double meanBrightness() const {
        double sum = 0.0;
        for (unsigned char c : rgb) sum += c;
        return rgb.empty() ? 0.0 : sum / static_cast<double>(rgb.size());
    }
};

Picture load(const GameFolder& folder, const std::string& name) {
    Picture picture;
    int channels = 0;
    unsigned char* data =
        SOIL_load_image((folder.path() + "/" + name).c_str(), &picture.width, &picture.height, &channels, SOIL_LOAD_RGB);
    if (data) picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
    SOIL_free_image_data(data);
    return picture;
}

std::string shippedLevel(const std::string& name) {
    std::ifstream file(std::string(RIFT_GAME_DIR) + "/level/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string withoutElement(std::string level, const std::string& tag) {
    const size_t from = level.find("<" + tag + ">");
    const size_t to = level.find("</" + tag + ">");
    if (from != std::string::npos && to != std::string::npos) level.erase(from, to + tag.size() + 3 - from);
    return level;
}

RunResult runLevel1(const GameFolder& folder, const std::string& script, std::vector<std::string> shots, int frames) {
    folder.writeFile("script.txt", script);
    std::vector<std::string> arguments = {"1", "--fixed-dt", kFrameTime, "--script", "script.txt", "--frames",
                                          std::to_string(frames)};
    for (const std::string& shot : shots) {
        arguments.push_back("--screenshot");
        arguments.push_back(shot);
    }
    return folder.runGame(arguments, "", 300);
}

// Mean colour of a rectangle.
std::array<double, 3> meanColour(const Picture& p, int x0, int y0, int x1, int y1) {
    std::array<double, 3> sum{0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += p.at(x, y)[c];
    const double n = static_cast<double>((x1 - x0) * (y1 - y0));
    return {sum[0] / n, sum[1] / n, sum[2] / n};
}

}  // namespace

TEST(FinishingPasses, TheSkyFillsWhatTheGeometryLeavesAndTheTitleComesAndGoes) {
    GameFolder folder;
    // Level 1 looks along -z over the route: the top rows of the view show no geometry.
    // F7 twice after frame 295: "occlusion only" from then on.
    const RunResult run = runLevel1(
        folder, "0 cursor 160 90\n300 key press F7\n301 key release F7\n302 key press F7\n303 key release F7\n",
        {"3:sky.png", "295:late.png", "310:occlusion.png"}, 311);
    ASSERT_TRUE(run.exited) << run.output;
    const Picture sky = load(folder, "sky.png"), late = load(folder, "late.png"), occlusion = load(folder, "occlusion.png");
    ASSERT_TRUE(sky.loaded() && late.loaded() && occlusion.loaded()) << run.output;

    // The sky of level 1: a dusk gradient, blue towards the top (zenith 0.18, 0.32, 0.58).
    const auto top = meanColour(sky, 0, 0, 40, 4);
    EXPECT_GT(top[2], 60.0) << "no sky at the top of the view";
    EXPECT_GT(top[2], top[0]) << "the sky's top is not blue";
    // No occlusion noise in it: a sky row is smooth from pixel to pixel.
    for (int x = 1; x < 40; ++x)
        for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(sky.at(x, 2)[c] - sky.at(x - 1, 2)[c]), 3) << "x " << x;

    // The title stands in the upper part of the screen at the start and is gone at 4.9 s.
    // (Antialiased letters: their strokes' cores are light, their edges blend into the sky.)
    auto brightTitlePixels = [](const Picture& p) {
        int count = 0;
        for (int y = 30; y < 60; ++y)
            for (int x = 0; x < p.width; ++x) {
                const auto c = p.at(x, y);
                if (c[0] > 200 && c[1] > 190 && c[2] > 150) ++count;
            }
        return count;
    };
    EXPECT_GT(brightTitlePixels(sky), 50);
    EXPECT_EQ(brightTitlePixels(late), 0);

    // "Occlusion only": the grey term alone, no sky, no mark, no title.
    for (int y = 0; y < occlusion.height; y += 3)
        for (int x = 0; x < occlusion.width; x += 3) {
            const auto c = occlusion.at(x, y);
            ASSERT_TRUE(c[0] == c[1] && c[1] == c[2]) << "colour at " << x << "," << y;
        }
}

TEST(FinishingPasses, WithoutASkyTheClearColourStays) {
    GameFolder folder;
    folder.writeFile("level/level01.xml", withoutElement(shippedLevel("level01.xml"), "sky"));
    const RunResult run = runLevel1(folder, "0 cursor 160 90\n", {"3:black.png"}, 4);
    ASSERT_TRUE(run.exited) << run.output;
    const Picture black = load(folder, "black.png");
    ASSERT_TRUE(black.loaded()) << run.output;
    const auto top = meanColour(black, 0, 0, 40, 4);
    EXPECT_LT(top[0] + top[1] + top[2], 3.0);
}

TEST(FinishingPasses, TheAimingMarkSitsWhereTheThrowGoesAndItsSwitchHidesIt) {
    // Standing at the spawn point with the ball in the hand, looking down the route.
    const std::string script = "0 cursor 160 90\n5 mouse press 1\n6 mouse release 1\n";
    GameFolder withMark, withoutMark;
    withoutMark.writeFile("config.ini", "screen_width = 320\nscreen_height = 180\naim_mark = false\n");
    const RunResult on = runLevel1(withMark, script, {"40:mark.png"}, 41);
    const RunResult off = runLevel1(withoutMark, script, {"40:nomark.png"}, 41);
    ASSERT_TRUE(on.exited && off.exited) << on.output << off.output;
    const Picture mark = load(withMark, "mark.png"), noMark = load(withoutMark, "nomark.png");
    ASSERT_TRUE(mark.loaded() && noMark.loaded());

    // The mark's light ring is much lighter and whiter than the picture without it (the
    // ball's satellites circle at random and are dark, so a plain difference would find them too).
    auto lighterAndGrey = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
        for (int c = 0; c < 3; ++c)
            if (a[c] < 190 || a[c] < b[c] + 40) return false;
        return true;
    };
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < mark.height; ++y)
        for (int x = 0; x < mark.width; ++x) {
            if (lighterAndGrey(mark.at(x, y), noMark.at(x, y))) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    ASSERT_GT(count, 6) << "no mark drawn";
    const double x = static_cast<double>(sumX) / count, y = static_cast<double>(sumY) / count;
    // The ball leaves the hand right of and below the eye and falls: right of and below the centre.
    EXPECT_GT(x, 160.5);
    EXPECT_GT(y, 90.5);
    EXPECT_LT(x, 200.0);
    EXPECT_LT(count, 200) << "the mark is small";
}

namespace {
std::string readFixture(const std::string& name) { return readText(std::string(RIFT_FIXTURE_DIR) + "/" + name); }

// The goal's flare and fade need a level that ends within a few hundred frames: a short
// first level and its route (the shipped level 1 is a lesson of several minutes).
// Returns the route's script.
std::string useShortLevel1(const GameFolder& folder) {
    folder.writeFile("level/level01.xml", readFixture("finishing/level01.xml"));
    return readFixture("finishing/level01-route.txt");
}
}  // namespace

TEST(FinishingPasses, HittingTheGoalFlaresAndFadesTheViewOut) {
    GameFolder folder;
    const std::string script = useShortLevel1(folder);
    // The scripted throw hits the goal at about frame 390; the level ends 3 s later.
    const RunResult run =
        runLevel1(folder, script, {"370:before.png", "400:hit.png", "550:fading.png"}, 700);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 2) << "the goal was not reached";
    const Picture before = load(folder, "before.png"), hit = load(folder, "hit.png"), fading = load(folder, "fading.png");
    ASSERT_TRUE(before.loaded() && hit.loaded() && fading.loaded()) << run.output;
    EXPECT_LT(fading.meanBrightness(), 0.35 * before.meanBrightness());
    // "Goal reached!" in gold across the middle of the screen.
    int gold = 0;
    for (int y = 70; y < 110; ++y)
        for (int x = 0; x < fading.width; ++x) {
            const auto c = fading.at(x, y);
            if (c[0] > 200 && c[1] > 150 && c[2] < 120) ++gold;
        }
    EXPECT_GT(gold, 40);
    EXPECT_NE(hit.meanBrightness(), before.meanBrightness());
}

// Level 1 with a second goal listed before the one the script hits, out of sight: the
// feedback is that of the goal that was hit, and the level's last frame is dark (the
// fade ends on black; the goal's timer does not start over in the frame that ends the run).
TEST(FinishingPasses, TheFadeFollowsTheGoalThatWasHitAndEndsOnBlack) {
    const std::string otherGoal =
        "<GameObject><name>othergoal</name><pos><x>60</x><y>0.5</y><z>60</z></pos>"
        "<rot><x>0</x><y>0</y><z>0</z></rot><scale><x>1</x><y>1</y><z>1</z></scale><weight>0</weight>"
        "<shader>LambertPhongNormal</shader><boxShape><size><x>1.6</x><y>2.4</y><z>1.6</z></size></boxShape>"
        "<updateModule xsi:type=\"Tessarite\" /></GameObject>\n";
    GameFolder folder;
    const std::string script = useShortLevel1(folder);
    std::string level = readFixture("finishing/level01.xml");
    const size_t at = level.find("<!-- the goal: hit it with the ball -->");
    ASSERT_NE(at, std::string::npos);
    level.insert(at, otherGoal);
    folder.writeFile("level/level01.xml", level);
    // The scripted throw hits the goal at about frame 390; the level ends about 180 frames later.
    std::vector<std::string> shots = {"370:before.png", "550:fading.png"};
    constexpr int kFirstLast = 555, kLastLast = 600;
    for (int frame = kFirstLast; frame <= kLastLast; ++frame)
        shots.push_back(std::to_string(frame) + ":end" + std::to_string(frame) + ".png");
    const RunResult run = runLevel1(folder, script, shots, 700);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 2) << "the goal was not reached";

    const Picture before = load(folder, "before.png"), fading = load(folder, "fading.png");
    ASSERT_TRUE(before.loaded() && fading.loaded()) << run.output;
    EXPECT_LT(fading.meanBrightness(), 0.35 * before.meanBrightness()) << "the hit goal's fade is shown";

    Picture last;
    int lastFrame = 0;
    for (int frame = kLastLast; frame >= kFirstLast && !last.loaded(); --frame) {
        last = load(folder, "end" + std::to_string(frame) + ".png");
        lastFrame = frame;
    }
    ASSERT_TRUE(last.loaded()) << "the level did not end between frames " << kFirstLast << " and " << kLastLast;
    EXPECT_LT(last.meanBrightness(), 0.2 * before.meanBrightness()) << "frame " << lastFrame << " is not dark";
    // Away from the text in the middle, the last frame is black.
    const auto corner = meanColour(last, 0, 0, 60, 40);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 6.0) << "frame " << lastFrame;
}

// reduce_flashing: no sudden full-screen brightness change at the hit. Pictures every other
// frame around the hit; the steepest rise of the whole picture's brightness between two of
// them is the flash.
TEST(FinishingPasses, ReduceFlashingTurnsTheGoalsFlashIntoAGentleGlow) {
    double steepestRise[2] = {0.0, 0.0};
    for (int gentle = 0; gentle < 2; ++gentle) {
        GameFolder folder;
        const std::string script = useShortLevel1(folder);
        if (gentle) folder.writeFile(kPlayerConfigFile, "reduce_flashing = true\n");
        std::vector<std::string> shots;
        for (int frame = 376; frame <= 416; frame += 2) shots.push_back(std::to_string(frame) + ":" + std::to_string(frame) + ".png");
        const RunResult run = runLevel1(folder, script, shots, 700);
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.exitCode, 2) << "the goal was not reached";
        double previous = -1.0;
        for (int frame = 376; frame <= 416; frame += 2) {
            const Picture shot = load(folder, std::to_string(frame) + ".png");
            ASSERT_TRUE(shot.loaded()) << frame;
            if (previous >= 0.0) steepestRise[gentle] = std::max(steepestRise[gentle], shot.meanBrightness() - previous);
            previous = shot.meanBrightness();
        }
    }
    EXPECT_GT(steepestRise[0], 40.0) << "the hit flashes as shipped";
    EXPECT_LT(steepestRise[1], 0.25 * steepestRise[0]) << "and glows with reduce_flashing";
}
