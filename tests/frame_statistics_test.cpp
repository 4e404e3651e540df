#include <gtest/gtest.h>

#include "core/Config.h"
#include "app/run/PausedTime.h"
#include "core/GameState.h"
#include "support/LogCapture.h"

namespace {

class FrameStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::getInstance().resetToDefaults();
        GameState& state = GameState::getInstance();
        state.frameCount = 0;
        state.lastFrameTime = 0.0f;
        state.frameTimeSum = 0.0f;
        state.trianglesDrawn = 0;
    }
    void TearDown() override { Config::getInstance().resetToDefaults(); }
};

}  // namespace

TEST_F(FrameStatisticsTest, TheFirstReportAveragesStartUpAndTheFirstNFrames) {
    Config::getInstance().printFPS_in_console = true;
    Config::getInstance().printFPS_every_x_frames = 100;
    GameState& state = GameState::getInstance();
    LogCapture log;
    // start-up takes 0.4375 s, then frames of 1/64 s (exact in binary); the report comes at the start of frame 100
    float now = 0.4375f;
    state.updateFrameStatistics(now);
    EXPECT_FLOAT_EQ(state.deltaTime, 0.4375f);
    for (int frame = 1; frame <= 100; ++frame) {
        state.trianglesDrawn = 1234;
        now += 1.0f / 64.0f;
        state.updateFrameStatistics(now);
    }
    // (0.4375 + 100 / 64) / 100 = 0.02 s: 50 frames per second, although the frames ran at 64
    EXPECT_TRUE(log.contains("[trace] FPS: 50.000000\tframe time: 0.020000\ttris drawn: 1234\trender scale: 1.00\n")) << log.text();
    EXPECT_EQ(state.trianglesDrawn, 0u);
    EXPECT_EQ(state.frameCount, 101u);
    EXPECT_FLOAT_EQ(state.frameTimeSum, 0.0f);
}

TEST_F(FrameStatisticsTest, IntervalOfOneReportsEveryFrameFromTheSecondOn) {
    Config::getInstance().printFPS_in_console = true;
    Config::getInstance().printFPS_every_x_frames = 1;
    GameState& state = GameState::getInstance();
    LogCapture log;
    state.updateFrameStatistics(0.5f);
    EXPECT_FALSE(log.contains("FPS"));
    state.updateFrameStatistics(0.75f);  // averages start-up and frame 0: (0.5 + 0.25) / 1
    EXPECT_TRUE(log.contains("FPS: 1.333333\tframe time: 0.750000\ttris drawn: 0")) << log.text();
    log.clear();
    state.updateFrameStatistics(1.0f);
    EXPECT_TRUE(log.contains("FPS: 4.000000\tframe time: 0.250000")) << log.text();
}

TEST_F(FrameStatisticsTest, WithoutPrintingTheAverageStillResetsEveryInterval) {
    Config::getInstance().printFPS_every_x_frames = 4;
    GameState& state = GameState::getInstance();
    LogCapture log;
    float now = 0.0f;
    for (int frame = 0; frame < 4; ++frame) state.updateFrameStatistics(now += 0.1f);
    EXPECT_NEAR(state.frameTimeSum, 0.4f, 1e-6);
    state.updateFrameStatistics(now += 0.1f);
    EXPECT_FLOAT_EQ(state.frameTimeSum, 0.0f);
    EXPECT_FALSE(log.contains("FPS"));
}

TEST_F(FrameStatisticsTest, TwoHoursIntoALevelAFrameTimeKeepsItsMicroseconds) {
    // A float clock at 7,200 s has a step of about 0.5 ms: a 144 fps frame would be read
    // as 6.8 or 7.3 ms. A pause of 20 minutes is taken out on the way, as in play.
    GameState& state = GameState::getInstance();
    PausedTime paused;
    double clock = 2.0 * 3600.0;
    state.updateFrameStatistics(paused.levelClock(clock, false));
    paused.levelClock(clock += 0.01, true);
    clock += 1200.0;
    state.updateFrameStatistics(paused.levelClock(clock, false));
    for (const double frame : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0, 1.0 / 240.0, 0.0123457}) {
        SCOPED_TRACE(frame);
        for (int n = 0; n < 5; ++n) {
            clock += frame;
            state.updateFrameStatistics(paused.levelClock(clock, false));
            EXPECT_NEAR(state.deltaTime, frame, 1e-6);
        }
    }
}

// The game speed assist slows the game's clock (the world, its timers), not the frame statistics.
TEST_F(FrameStatisticsTest, GameSpeedSlowsTheGameClockButNotTheFrameStatistics) {
    Config::getInstance().printFPS_in_console = true;
    Config::getInstance().printFPS_every_x_frames = 4;
    GameState& state = GameState::getInstance();
    LogCapture log;
    const struct {
        int speed;
        float gameSeconds;
    } cases[] = {{100, 0.25f}, {75, 0.1875f}, {50, 0.125f}};
    float now = 0.0f;
    for (const auto& c : cases) {
        Config::getInstance().game_speed = c.speed;
        state.updateFrameStatistics(now += 0.25f);
        EXPECT_FLOAT_EQ(state.realDeltaTime, 0.25f) << c.speed;
        EXPECT_FLOAT_EQ(state.deltaTime, c.gameSeconds) << c.speed;
    }
    state.updateFrameStatistics(now += 0.25f);
    // The first report averages five wall-clock quarters over four frames, as at full speed.
    state.updateFrameStatistics(now += 0.25f);
    EXPECT_TRUE(log.contains("FPS: 3.200000\tframe time: 0.312500")) << log.text();
}
