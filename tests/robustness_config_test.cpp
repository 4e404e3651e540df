// The real game with a settings file that is missing, empty, binary garbage, one megabyte
// long or full of nonsense values: it starts with what it can use and runs normally.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/Config.h"
#include "robustness_helpers.h"

namespace {

std::string randomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

struct ConfigCase {
    const char* name;
    std::string contents;  // config.ini; nullptr-like "<missing>" removes it
    const char* expectedLine;
};

constexpr const char* kMissing = "<missing>";

}  // namespace

TEST(RobustnessConfig, AnyConfigFileLetsTheGameStartAndEndNormally) {
    const std::string oneLongLine = "screen_width = " + std::string(1 << 20, '7');
    std::string manyLines;
    while (manyLines.size() < (1u << 20)) manyLines += "# filler comment\nambient = 0.2\nscreen_width=320\nscreen_height=180\n";
    const ConfigCase cases[] = {
        {"missing", kMissing, "couldn't open config.ini config file"},
        {"empty", "", "Config file config.ini was read successfully."},
        {"binary garbage", randomBytes(64 * 1024, 9), "Config file config.ini was read successfully."},
        {"binary garbage with a usable window", "screen_width=320\nscreen_height=180\n" + randomBytes(4096, 3),
         "Config file config.ini was read successfully."},
        {"one line of a megabyte", "screen_width=320\nscreen_height=180\n" + oneLongLine,
         "Config file config.ini was read successfully."},
        {"a megabyte of lines", manyLines, "Config file config.ini was read successfully."},
        {"nonsense values",
         "screen_width = 0\nscreen_height = -180\nssao_samples = 100000\nprintFPS_every_x_frames = 0\n"
         "printFPS_in_console = true\nrefresh_rate = -1\nmouse_sensitivity = nan\nambient = 1e99\nssao_radius = inf\n",
         "Config file config.ini was read successfully."},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        robustness::useSmallLevel(folder);
        if (c.contents == kMissing)
            folder.removeFile("config.ini");
        else
            folder.writeFile("config.ini", c.contents);
        const RunResult result = robustness::shortRun(folder, 10, "", 300);
        ASSERT_TRUE(result.exited) << (result.timedOut ? "timed out " : "") << "signal " << result.signal << "\n"
                                   << result.output.substr(result.output.size() > 4000 ? result.output.size() - 4000 : 0);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_NE(result.output.find(c.expectedLine), std::string::npos);
        EXPECT_EQ(result.output.find("[critical]"), std::string::npos)
            << result.output.substr(0, 4000);
    }
}

// Found by the settings fuzzer: strtof accepts "nan" and "inf", and a camera turned by a NaN
// sensitivity, or lighting with an infinite term, never recovers. Such values keep the default.
TEST(RobustnessConfig, NonFiniteNumbersKeepTheCurrentValue) {
    Config& config = Config::getInstance();
    for (const char* text : {"nan", "NAN", "-nan", "inf", "-inf", "infinity", "1e39"}) {
        SCOPED_TRACE(text);
        config.resetToDefaults();
        for (const char* key : {"mouse_sensitivity", "ssao_radius", "ssao_bias", "ambient"})
            config.parseLine(std::string(key) + " = " + text);
        EXPECT_FLOAT_EQ(config.mouse_sensitivity, 0.15f);
        EXPECT_FLOAT_EQ(config.ssao_radius, 0.35f);
        EXPECT_FLOAT_EQ(config.ssao_bias, 0.025f);
        EXPECT_FLOAT_EQ(config.ambient, 0.1f);
    }
    config.parseLine("ambient = 0x1p-2");  // other finite forms strtof reads still count
    EXPECT_FLOAT_EQ(config.ambient, 0.25f);
    config.resetToDefaults();
}

// The window the player gets, measured on the screenshot of the real game's window under Xvfb:
// a size that cannot work gives the default window, never a strip or a single pixel.
TEST(RobustnessConfig, AnUnusableWindowSizeGivesTheDefaultWindowNotAStrip) {
    struct WindowCase {
        const char* file;
        int width, height;
    };
    const WindowCase cases[] = {
        {"screen_width = 320\nscreen_height = 180\n", 320, 180},
        {"screen_width = 1e9\n", 1280, 720},
        {"screen_width = -5\nscreen_height = 360\n", 1280, 720},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.file);
        GameFolder folder;
        robustness::useSmallLevel(folder);
        folder.writeFile("config.ini", c.file);
        const RunResult result = robustness::shortRun(folder, 2, "window.png", 300);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.exitCode, 0);
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels =
            SOIL_load_image((folder.path() + "/window.png").c_str(), &width, &height, &channels, SOIL_LOAD_RGB);
        ASSERT_NE(pixels, nullptr);
        SOIL_free_image_data(pixels);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}
