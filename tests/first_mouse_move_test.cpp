// The first mouse move of a level through the real X server: wherever the pointer
// rests when the game starts and whenever the move comes, it turns the view by exactly
// its own distance (0.15 degrees a pixel): neither lost nor taken for the pointer's
// position. (The game takes the pointer: the window system puts it at the window's
// middle once the window has the focus; the window system reports a pointer only when
// it moves, so the game asks where it rests when the level's input starts.)
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/GameRunner.h"
#include "support/ImageCompare.h"
#include "support/PrivateXServer.h"

namespace {

constexpr const char* kFrames = "300";
constexpr const char* kLastFrame = "299";
// The private X server's screen is 1280 x 1024; the 320 x 180 window opens at its right edge, 50 down.
constexpr int kWindowCentreX = 1120, kWindowCentreY = 140;

struct PointerPath {
    const char* name;
    int restX, restY;  // where the pointer is when the game starts
    int moveX;         // the first move, in pixels to the right (0.15 degrees each)
    int afterFrames;   // the move comes once this many frames have run
};
void PrintTo(const PointerPath& p, std::ostream* os) { *os << p.name; }

void xdotool(const std::string& arguments) {
    (void)!std::system(("xdotool " + arguments + " > /dev/null 2>&1").c_str());
}

// Runs level 1 at 1/60 s with the pointer resting at (x, y) and, while it runs, `during`
// once `afterFrames` frames have run; the last frame's picture is `shot`, the window
// system's input goes to session.txt. Without `during`, the game just runs.
RunResult runWithPointer(const GameFolder& folder, int x, int y, const std::string& shot, int afterFrames,
                         const std::function<void()>& during) {
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
    if (!during) {
        return folder.runGame({"1", "--fixed-dt", "0.0166667", "--frames", kFrames, "--screenshot",
                               std::string(kLastFrame) + ":" + shot},
                              "", 300);
    }
    auto game = std::async(std::launch::async, [&] {
        return folder.runGame({"1", "--fixed-dt", "0.0166667", "--record", "session.txt", "--frames", kFrames,
                               "--screenshot", std::string(kLastFrame) + ":" + shot},
                              "", 300);
    });
    // the recording grows by a line per frame once frames run
    for (int attempt = 0;
         attempt < 3000 && countOccurrences(folder.readFile("session.txt"), " dt ") < afterFrames; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    during();
    return game.get();
}

class FirstMouseMoveThroughX : public ::testing::TestWithParam<PointerPath> {};

}  // namespace

TEST_P(FirstMouseMoveThroughX, TurnsTheViewByExactlyItsOwnDistance) {
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    const PointerPath& p = GetParam();
    PrivateXServer display;  // the pointer below must move over this test's game only
    ASSERT_TRUE(display.running()) << "cannot start a private X server";
    GameFolder folder;

    // The view nobody turned, and the view turned by the move alone (a script's first pointer
    // report is its reference; the second is the move).
    const RunResult still = runWithPointer(folder, 100, 900, "still.png", 0, nullptr);
    ASSERT_TRUE(still.exited) << still.output;
    folder.writeFile("turn.txt", "0 cursor 0 0\n20 cursor " + std::to_string(p.moveX) + " 0\n");
    const RunResult turned = folder.runGame({"1", "--fixed-dt", "0.0166667", "--script", "turn.txt", "--frames",
                                             kFrames, "--screenshot", std::string(kLastFrame) + ":turned.png"},
                                            "", 300);
    ASSERT_TRUE(turned.exited) << turned.output;

    const RunResult moved = runWithPointer(folder, p.restX, p.restY, "moved.png", p.afterFrames, [&] {
        xdotool("mousemove_relative -- " + std::to_string(p.moveX) + " 0");
    });
    ASSERT_TRUE(moved.exited) << moved.output;
    const std::string session = folder.readFile("session.txt");
    std::string reports;
    for (size_t at = session.find(" cursor "); at != std::string::npos; at = session.find(" cursor ", at + 1))
        reports += session.substr(session.rfind('\n', at) + 1, session.find('\n', at) - session.rfind('\n', at));
    ASSERT_FALSE(reports.empty()) << "the window system reported no pointer\n" << session.substr(0, 2000);

    // The pictures differ by little more than the ball's satellites, which circle at random.
    // The lost first move left the view where it was (the picture nobody turned); the old
    // fault of the pointer's position taken for a move turned it by tens of degrees.
    const std::string shot = folder.path() + "/moved.png";
    const double fromTurned = meanImageDifference(folder.path() + "/turned.png", shot);
    const double fromStill = meanImageDifference(folder.path() + "/still.png", shot);
    EXPECT_LT(fromTurned, 4.0) << "mean difference per channel " << fromTurned << "; pointer reports:\n" << reports;
    EXPECT_GT(fromStill, fromTurned) << "the first move was lost; pointer reports:\n" << reports;
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, FirstMouseMoveThroughX,
    ::testing::Values(PointerPath{"RestingAtTheCentreMovedInTheFirstFrames", kWindowCentreX, kWindowCentreY, 100, 1},
                      PointerPath{"RestingAtTheCentreMovedAtFrame16", kWindowCentreX, kWindowCentreY, 250, 16},
                      PointerPath{"RestingAtTheCentreMovedAtFrame200", kWindowCentreX, kWindowCentreY, 100, 200},
                      PointerPath{"RestingAtACornerMovedAtFrame16", 962, 52, 100, 16},
                      PointerPath{"RestingOutsideTheWindowMovedAtFrame16", 100, 900, 100, 16}),
    [](const ::testing::TestParamInfo<PointerPath>& info) { return info.param.name; });
