#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/Logging.h"
#include "support/LogCapture.h"

namespace {

struct ConfigCase {
    const char* line;
    int32_t Config::*intField;
    bool Config::*boolField;
    float Config::*floatField;
    double expected;
};

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Config::getInstance().resetToDefaults(); }
    void TearDown() override { Config::getInstance().resetToDefaults(); }
};

std::string writeTempFile(const std::string& contents) {
    const std::string path = (std::filesystem::temp_directory_path() / "rift-config-test.ini").string();
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

}  // namespace

TEST_F(ConfigTest, LinesAreReadWithTheStandardConversionRules) {
    const ConfigCase cases[] = {
        {"screen_width=1600px", &Config::screen_width, nullptr, nullptr, 1600},
        {"  screen_height = 900", &Config::screen_height, nullptr, nullptr, 900},
        {"fullscreen = true ", nullptr, &Config::fullscreen, nullptr, 1},
        {"fullscreen=TRUE", nullptr, &Config::fullscreen, nullptr, 0},
        {"fullscreen", nullptr, &Config::fullscreen, nullptr, 0},  // bare key: key and value are both the name
        {"ssao_bias = 0.05f", nullptr, nullptr, &Config::ssao_bias, 0.05},
        {"ssao_radius = 0.5\r", nullptr, nullptr, &Config::ssao_radius, 0.5},
        {"# screen_width = 800", &Config::screen_width, nullptr, nullptr, 1280},
        {" # screen_width = 800", &Config::screen_width, nullptr, nullptr, 1280},
        {"refresh_rate = abc", &Config::refresh_rate, nullptr, nullptr, 0},
        {"printFPS_every_x_frames = 0", &Config::printFPS_every_x_frames, nullptr, nullptr, 1},
        {"printFPS_every_x_frames = -7", &Config::printFPS_every_x_frames, nullptr, nullptr, -7},
        {"ssao_samples = 0", &Config::ssao_samples, nullptr, nullptr, 1},
        {"ssao_samples = -3", &Config::ssao_samples, nullptr, nullptr, 1},
        {"ssao_samples = 100000", &Config::ssao_samples, nullptr, nullptr, Config::kMaxSsaoSamples},
        // a window size of 0 or less cannot be opened: the current size stays
        {"screen_width = -5", &Config::screen_width, nullptr, nullptr, 1280},
        {"screen_width=", &Config::screen_width, nullptr, nullptr, 1280},
        // a float value that is not a number keeps the current value
        {"ambient = bright", nullptr, nullptr, &Config::ambient, 0.1},
        {"ambient = 1e60", nullptr, nullptr, &Config::ambient, 0.1},
        {"Screen_Width = 640", &Config::screen_width, nullptr, nullptr, 1280},
        {"", &Config::screen_width, nullptr, nullptr, 1280},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.line);
        Config& config = Config::getInstance();
        config.resetToDefaults();
        config.fullscreen = true;  // so that the false cases show a change
        config.parseLine(c.line);
        if (c.intField) EXPECT_EQ(config.*c.intField, static_cast<int32_t>(c.expected));
        if (c.boolField) EXPECT_EQ(config.*c.boolField, c.expected != 0);
        if (c.floatField) EXPECT_FLOAT_EQ(config.*c.floatField, static_cast<float>(c.expected));
    }
}

TEST_F(ConfigTest, TrimRemovesEveryKindOfWhiteSpace) {
    std::string text = " \t\v\f\r\n key \t\r\n";
    trimRight(text);
    trimLeft(text);
    EXPECT_EQ(text, "key");
}

TEST_F(ConfigTest, EveryLineIsLoggedBeforeTheSuccessLineAndCrLfReadsLikeLf) {
    const std::string path = writeTempFile("# display\r\nscreen_width = 1600\r\nscreen_height=900\r\nfullscreen = true\r\n");
    LogCapture log;
    Config::getInstance().load(path);
    const std::string text = log.text();
    EXPECT_EQ(Config::getInstance().screen_width, 1600);
    EXPECT_EQ(Config::getInstance().screen_height, 900);
    EXPECT_TRUE(Config::getInstance().fullscreen);
    const size_t comment = text.find("[info] # display");
    const size_t width = text.find("[info] screen_width = 1600");
    const size_t success = text.find("[info] Config file " + path + " was read successfully.");
    ASSERT_NE(comment, std::string::npos);
    ASSERT_NE(width, std::string::npos);
    ASSERT_NE(success, std::string::npos);
    EXPECT_LT(comment, width);
    EXPECT_LT(width, success);
}

TEST_F(ConfigTest, AMissingFileIsReportedAndTheDefaultsStay) {
    LogCapture log;
    Config::getInstance().load("/nonexistent/config.ini");
    EXPECT_TRUE(log.contains("[error] couldn't open /nonexistent/config.ini config file"));
    EXPECT_EQ(Config::getInstance().screen_width, 1280);
    EXPECT_EQ(Config::getInstance().ssao_samples, 16);
}

TEST_F(ConfigTest, BinaryGarbageAndHugeFilesNeverStopTheGame) {
    std::string garbage;
    for (uint32_t i = 0; i < (1u << 20); ++i) garbage.push_back(static_cast<char>((i * 7919u) % 256u));
    const std::string path = writeTempFile(garbage);
    mainLogger().set_level(spdlog::level::err);  // a megabyte of logged garbage helps nobody
    Config::getInstance().load(path);
    mainLogger().set_level(spdlog::level::trace);
    EXPECT_GT(Config::getInstance().screen_width, 0);
    EXPECT_GE(Config::getInstance().ssao_samples, 1);
}

TEST_F(ConfigTest, ALineWithoutAKeyIsLoggedAsReadAndOtherwiseIgnoredSilently) {
    const std::string path = writeTempFile("=5\n = x\nscreen_width = 800\n");
    LogCapture log;
    Config::getInstance().load(path);
    EXPECT_TRUE(log.contains("[info] =5"));
    EXPECT_TRUE(log.contains("[info]  = x"));
    EXPECT_FALSE(log.contains("[warning]")) << log.text();
    EXPECT_EQ(Config::getInstance().screen_width, 800);
}
