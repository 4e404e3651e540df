// The level's clock leaves out the time spent paused: the first frame after a pause is
// one ordinary frame long, at any frame rate and with uneven frames.
#include <vector>

#include <gtest/gtest.h>

#include "app/run/PausedTime.h"

TEST(PausedTime, TheFirstFrameAfterAPauseIsAsLongAsTheFrameBeforeIt) {
    struct Case {
        const char* name;
        std::vector<double> frameTimes;  // duration of each frame
        std::vector<bool> paused;        // paused as that frame begins
        std::vector<double> expectedDeltas;  // level clock differences from frame to frame
    };
    const Case cases[] = {
        {"1/60 s, paused for three frames",
         {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0},
         {false, false, true, true, true, false},
         {1 / 60.0, 0, 0, 0, 1 / 60.0}},
        {"1/10 s, paused for several frames",
         {0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
         {false, false, true, true, false, false},
         {0.1, 0, 0, 0.1, 0.1}},
        {"uneven frames: a long menu frame before the resume is not the level's",
         {1 / 144.0, 0.05, 0.02, 3.0, 1 / 144.0},
         {false, false, true, true, false},
         {1 / 144.0, 0, 0, 1 / 144.0}},
        {"paused before any frame was played: the first frame back takes a sixtieth",
         {0.5, 2.0, 0.02, 0.02},
         {false, true, false, false},
         {0, 1 / 60.0, 0.02}},
        {"never paused: the clock itself", {0.01, 0.2, 0.03}, {false, false, false}, {0.01, 0.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PausedTime time;
        double clock = 5.0;  // start-up time before the first frame
        std::vector<double> levelClocks;
        for (size_t i = 0; i < c.frameTimes.size(); ++i) {
            levelClocks.push_back(time.levelClock(clock, c.paused[i]));
            clock += c.frameTimes[i];
        }
        ASSERT_EQ(levelClocks.size(), c.expectedDeltas.size() + 1);
        for (size_t i = 0; i < c.expectedDeltas.size(); ++i)
            EXPECT_NEAR(levelClocks[i + 1] - levelClocks[i], c.expectedDeltas[i], 1e-9) << "frame " << i + 1;
    }
}
