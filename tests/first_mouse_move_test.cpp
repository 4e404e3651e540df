// The first mouse move of a level through the real X server: wherever the pointer
// rests when the game starts, moving it by one pixel turns the view by 0.15 degrees
// and not by the pointer's position. (The game takes the pointer: the window system
// puts it at the window's middle and reports that once the window has the focus;
// every move after is a real move, so the pointer is not moved into the window here.)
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

constexpr const char* kFrames = "150";
constexpr const char* kLastFrame = "149";

struct PointerPath {
    const char* name;
    int restX, restY;    // where the pointer is when the game starts (screen = window at 320 x 180)
    int enterX, enterY;  // where it is moved once frames run (-1: it stays)
};
void PrintTo(const PointerPath& p, std::ostream* os) { *os << p.name; }

void xdotool(const std::string& arguments) {
    (void)!std::system(("xdotool " + arguments + " > /dev/null 2>&1").c_str());
}

// Runs level 1 at 1/60 s with the pointer at (x, y) and, while it runs, `during`; the
// last frame's picture is `shot`, the window system's input goes to session.txt.
// Without `during`, the game just runs.
RunResult runWithPointer(const GameFolder& folder, int x, int y, const std::string& shot,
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
    for (int attempt = 0; attempt < 600 && countOccurrences(folder.readFile("session.txt"), " dt ") < 20; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    during();
    return game.get();
}

class FirstMouseMoveThroughX : public ::testing::TestWithParam<PointerPath> {};

}  // namespace

TEST_P(FirstMouseMoveThroughX, TurnsTheViewByTheMoveNotByThePosition) {
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    const PointerPath& p = GetParam();
    PrivateXServer display;  // the pointer below must move over this test's game only
    ASSERT_TRUE(display.running()) << "cannot start a private X server";
    GameFolder folder;

    // The view nobody turned: the pointer stays far outside the window.
    const RunResult still = runWithPointer(folder, 1000, 900, "still.png", nullptr);
    ASSERT_TRUE(still.exited) << still.output;

    const RunResult moved = runWithPointer(folder, p.restX, p.restY, "moved.png", [&] {
        if (p.enterX >= 0) {
            xdotool("mousemove " + std::to_string(p.enterX) + " " + std::to_string(p.enterY));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        xdotool("mousemove_relative -- 1 0");
    });
    ASSERT_TRUE(moved.exited) << moved.output;
    const std::string session = folder.readFile("session.txt");
    ASSERT_NE(session.find(" cursor "), std::string::npos) << "the window system reported no pointer\n"
                                                          << session.substr(0, 2000);

    // One pixel is 0.15 degrees: the pictures differ by little more than the ball's
    // satellites, which circle at random. The fault turned the view by tens of degrees.
    const double difference =
        meanImageDifference(folder.path() + "/still.png", folder.path() + "/moved.png");
    std::string reports;
    for (size_t at = session.find(" cursor "); at != std::string::npos; at = session.find(" cursor ", at + 1))
        reports += session.substr(session.rfind('\n', at) + 1, session.find('\n', at) - session.rfind('\n', at));
    EXPECT_LT(difference, 4.0) << "mean difference per channel " << difference << "; pointer reports:\n" << reports;
}

INSTANTIATE_TEST_SUITE_P(Pointer, FirstMouseMoveThroughX,
                         ::testing::Values(PointerPath{"RestingInTheWindowAtTheStart", 250, 140, -1, -1},
                                           PointerPath{"RestingOutsideTheWindow", 1000, 900, -1, -1},
                                           PointerPath{"RestingNearTheTopLeftCorner", 3, 2, -1, -1}),
                         [](const ::testing::TestParamInfo<PointerPath>& info) { return info.param.name; });
