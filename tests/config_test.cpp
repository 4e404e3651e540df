/*
 * Tests the Config singleton's line parser and file loader. Each case resets the singleton to its
 * defaults, feeds one line to parseLine or a temporary file to load, then reads fields back and
 * searches the log that LogCapture collects. The expected values spell out the rules: a leading
 * number is read and trailing text ignored, values out of range are clamped or replaced by a
 * default, each mistake gets exactly one warning naming key, value and what is used, and the
 * success line ends with a count of those warnings. Because Config is one shared instance, the
 * fixture resets it before and after every test so no test sees another's settings.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/Logging.h"
#include "support/GameRunner.h"
#include "support/LogCapture.h"

namespace {

// Exactly one of the three member pointers is set in each case; the test reads that field after
// parsing. expected is a double so it can hold ints, booleans (as 0 or 1) and floats alike.
struct ConfigCase {
    const char* line;
    int32_t Config::*intField;
    bool Config::*boolField;
    float Config::*floatField;
    double expected;
};

// Config::getInstance() returns the same object in every test, so it is reset on both sides of
// each test.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Config::getInstance().resetToDefaults(); }
    void TearDown() override { Config::getInstance().resetToDefaults(); }
};

// Every call in one process returns the same path and overwrites the file, so each case must load
// its file before the next one is written.
std::string writeTempFile(const std::string& contents) {
    // One file per test process: CTest runs the tests of this file side by side.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("rift-config-test-" + std::to_string(::getpid()) + ".ini")).string();
    // Binary mode writes the bytes unchanged, so the CR of each CRLF line and every byte of the
    // garbage file reach the loader as given.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

}  // namespace

// The table fixes the reading rules: 1600px gives 1600, only lowercase true counts as true, a
// commented, empty or wrong-case line changes nothing, abc reads as 0, and 1e60 is beyond the
// float range so ambient keeps 0.1. Clamps: ssao_samples stays within 1 to kMaxSsaoSamples, a
// report interval below 1 gives 100, and a width of 0 or less keeps 1280.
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
        // a report interval below 1 cannot work (0 printed a report every frame): the default
        {"printFPS_every_x_frames = 0", &Config::printFPS_every_x_frames, nullptr, nullptr, 100},
        {"printFPS_every_x_frames = -7", &Config::printFPS_every_x_frames, nullptr, nullptr, 100},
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
        // Resetting for each case matters because the expected values 1280, 100 and 0.1 are the
        // defaults, and an earlier case may have changed them.
        config.resetToDefaults();
        config.fullscreen = true;  // so that the false cases show a change
        config.parseLine(c.line);
        // The cast back to int32_t is exact, because every expected int here is a whole number a
        // double holds exactly.
        if (c.intField) EXPECT_EQ(config.*c.intField, static_cast<int32_t>(c.expected));
        if (c.boolField) EXPECT_EQ(config.*c.boolField, c.expected != 0);
        // EXPECT_FLOAT_EQ allows a difference of a few units in the last place, so 0.05 parsed
        // into a float matches the double 0.05 cast to float.
        if (c.floatField) EXPECT_FLOAT_EQ(config.*c.floatField, static_cast<float>(c.expected));
    }
}

// The input starts with all six C-locale white-space characters (space, tab, vertical tab, form
// feed, CR, LF) and ends with four of them, so both trims must recognise each kind, not only
// spaces.
TEST_F(ConfigTest, TrimRemovesEveryKindOfWhiteSpace) {
    std::string text = " \t\v\f\r\n key \t\r\n";
    trimRight(text);
    trimLeft(text);
    EXPECT_EQ(text, "key");
}

// CRLF must read like LF: if the CR stayed in the value, "fullscreen = true\r" would not read as
// true. Every line is logged at info level, the comment line included, and all of them come before
// the success line.
TEST_F(ConfigTest, EveryLineIsLoggedBeforeTheSuccessLineAndCrLfReadsLikeLf) {
    const std::string path = writeTempFile("# display\r\nscreen_width = 1600\r\nscreen_height=900\r\nfullscreen = true\r\n");
    LogCapture log;
    Config::getInstance().load(path);
    const std::string text = log.text();
    EXPECT_EQ(Config::getInstance().screen_width, 1600);
    EXPECT_EQ(Config::getInstance().screen_height, 900);
    EXPECT_TRUE(Config::getInstance().fullscreen);
    // Comparing the positions where the lines were found checks their order in the log, not only
    // that they are there.
    const size_t comment = text.find("[info] # display");
    const size_t width = text.find("[info] screen_width = 1600");
    const size_t success = text.find("[info] Config file " + path + " was read successfully.");
    ASSERT_NE(comment, std::string::npos);
    ASSERT_NE(width, std::string::npos);
    ASSERT_NE(success, std::string::npos);
    EXPECT_LT(comment, width);
    EXPECT_LT(width, success);
}

// A missing file logs one error and returns, leaving the defaults 1280 and 16 in place.
TEST_F(ConfigTest, AMissingFileIsReportedAndTheDefaultsStay) {
    LogCapture log;
    Config::getInstance().load("/nonexistent/config.ini");
    EXPECT_TRUE(log.contains("[error] couldn't open /nonexistent/config.ini config file"));
    EXPECT_EQ(Config::getInstance().screen_width, 1280);
    EXPECT_EQ(Config::getInstance().ssao_samples, 16);
}

// Each byte is (i*7919) mod 256; since 7919 is odd, every byte value appears once per 256 bytes,
// NUL, CR and LF included. The test only asks that any setting still read from this stays within
// its lower limits.
TEST_F(ConfigTest, BinaryGarbageAndHugeFilesNeverStopTheGame) {
    std::string garbage;
    for (uint32_t i = 0; i < (1u << 20); ++i) garbage.push_back(static_cast<char>((i * 7919u) % 256u));
    const std::string path = writeTempFile(garbage);
    // Raising the level to err keeps each garbage line's info entry out of the log. The level is
    // then set back to trace, not to whatever it was before.
    mainLogger().set_level(spdlog::level::err);  // a megabyte of logged garbage helps nobody
    Config::getInstance().load(path);
    mainLogger().set_level(spdlog::level::trace);
    EXPECT_GT(Config::getInstance().screen_width, 0);
    EXPECT_GE(Config::getInstance().ssao_samples, 1);
}

// A line with nothing before "=" is still logged as read, with its leading space kept ("[info]  =
// x"), and then warned about. The empty line gets no warning, and the valid line after the bad
// ones still applies, so a mistake never stops the load.
TEST_F(ConfigTest, ALineWithoutAKeyIsLoggedAsReadAndWarnedLikeAnyOtherMistake) {
    const std::string path = writeTempFile("=5\n = x\n\nscreen_width = 800\n");
    LogCapture log;
    Config::getInstance().load(path);
    EXPECT_TRUE(log.contains("[info] =5"));
    EXPECT_TRUE(log.contains("[info]  = x"));
    EXPECT_TRUE(log.contains("[warning] config: = \"5\": no setting named before \"=\"")) << log.text();
    EXPECT_TRUE(log.contains("[warning] config: = \"x\": no setting named before \"=\"")) << log.text();
    EXPECT_EQ(countOccurrences(log.text(), "[warning]"), 2) << "the empty line is no mistake\n" << log.text();
    EXPECT_EQ(Config::getInstance().screen_width, 800);
}

namespace {

// Width and height are checked in every case, while values lists only the other settings the case
// touches. Each entry of warnings is a substring that must appear, and the number of "[warning]"
// entries must equal its size, so each mistake gives exactly one warning.
struct SettingsFileCase {
    const char* name;
    const char* file;
    int32_t width, height;
    std::vector<std::pair<const char*, double>> values;  // other settings that must result
    std::vector<const char*> warnings;                   // each must be logged as a warning
};

// Booleans and ints come back as doubles so one table can hold every kind. An unknown name fails
// the test instead of silently comparing 0.
double settingValue(const Config& config, const std::string& key) {
    if (key == "fullscreen") return config.fullscreen;
    if (key == "printFPS_in_console") return config.printFPS_in_console;
    if (key == "printFPS_every_x_frames") return config.printFPS_every_x_frames;
    if (key == "refresh_rate") return config.refresh_rate;
    if (key == "ssao_samples") return config.ssao_samples;
    if (key == "ssao_radius") return config.ssao_radius;
    if (key == "ssao_bias") return config.ssao_bias;
    if (key == "ambient") return config.ambient;
    if (key == "mouse_sensitivity") return config.mouse_sensitivity;
    if (key == "aim_mark") return config.aim_mark;
    ADD_FAILURE() << "no such setting in the test: " << key;
    return 0;
}

}  // namespace

// The mistakes players make in config.ini: each is read by the usual rules where they give
// something usable, and gets one warning that names the key, the value and what is used.
TEST_F(ConfigTest, MistakesInTheSettingsFileAreNamedAndReplacedByUsableValues) {
    // Traced examples: in "1e9" only the 1 is read, and 1 is below 120, so the whole window falls
    // back to 1280x720. A refused width also discards a usable height given later (-5 then 360
    // gives 1280x720), unless a later usable line of the same key replaces it (-5, then 800 and
    // 600, gives 800x600). 99999999999 is first clamped to 2147483647 and then refused against the
    // limit 1000, leaving 60.
    const SettingsFileCase cases[] = {
        {"the documented example", "# display\nscreen_width = 1600\nscreen_height=900\nfullscreen = true\n"
         "printFPS_in_console = true\nssao_radius = 0.5\n", 1600, 900,
         {{"fullscreen", 1}, {"printFPS_in_console", 1}, {"ssao_radius", 0.5}}, {}},
        {"a huge width reads as 1 pixel", "screen_width = 1e9\n", 1280, 720, {},
         {"[warning] config: screen_width = \"1e9\": text after the number is ignored, and 1 is below the smallest "
          "usable value 120; using the default window 1280x720"}},
        {"a negative width takes the height with it", "screen_width = -5\nscreen_height = 360\n", 1280, 720, {},
         {"screen_width = \"-5\": -5 is below the smallest usable value 120; using the default window 1280x720"}},
        {"a refused height after a usable width", "screen_width = 640\nscreen_height = 0\n", 1280, 720, {},
         {"screen_height = \"0\": 0 is below"}},
        {"a later usable line of the same key wins", "screen_width = -5\nscreen_width = 800\nscreen_height = 600\n",
         800, 600, {}, {"screen_width = \"-5\""}},
        {"wider than the largest texture", "screen_width = 100000\nscreen_height = 400\n", 1280, 720, {},
         {"100000 is above the largest usable value 8192"}},
        {"a statistics interval of 0", "printFPS_every_x_frames = 0\n", 1280, 720, {{"printFPS_every_x_frames", 100}},
         {"printFPS_every_x_frames = \"0\": 0 is below the smallest usable value 1; using 100"}},
        {"an impossible refresh rate", "refresh_rate = 99999999999\n", 1280, 720, {{"refresh_rate", 60}},
         {"refresh_rate = \"99999999999\": 2147483647 is above the largest usable value 1000; using 60"}},
        {"negative ambient, radius and bias", "ambient = -3\nssao_radius = -1\nssao_bias = -0.5\n", 1280, 720,
         {{"ambient", 0.1}, {"ssao_radius", 0.35}, {"ssao_bias", 0.025}},
         {"ambient = \"-3\": -3 is below the smallest usable value 0; using 0.1", "ssao_radius = \"-1\"",
          "ssao_bias = \"-0.5\""}},
        {"a misspelt key", "screen_widht = 1600\n", 1280, 720, {},
         {"[warning] config: screen_widht: no such setting — did you mean screen_width?"}},
        {"a key in the wrong letter case", "Ambient = 0.5\n", 1280, 720, {{"ambient", 0.1}},
         {"Ambient: no such setting — did you mean ambient?"}},
        {"lines near no setting", "this is not a setting\n[section]\n", 1280, 720, {},
         {"this is not a setting: no such setting\n", "[section]: no such setting\n"}},
        {"a value without a key", "= 5\n=\n", 1280, 720, {},
         {"= \"5\": no setting named before \"=\"", "= \"\": no setting named before \"=\""}},
        {"yes is no boolean", "fullscreen = yes\naim_mark = TRUE\n", 1280, 720, {{"fullscreen", 0}, {"aim_mark", 0}},
         {"fullscreen = \"yes\": neither true nor false; counts as false",
          "aim_mark = \"TRUE\": neither true nor false; counts as false"}},
        {"text after numbers", "screen_width=1600px\nssao_bias = 0.05f\n", 1600, 720, {{"ssao_bias", 0.05}},
         {"screen_width = \"1600px\": text after the number is ignored; using 1600",
          "ssao_bias = \"0.05f\": text after the number is ignored; using 0.05"}},
        {"no number at all", "refresh_rate = abc\nmouse_sensitivity = abc\n", 1280, 720,
         {{"refresh_rate", 0}, {"mouse_sensitivity", 0.15}},
         {"refresh_rate = \"abc\": not a number, read as 0; using 0",
          "mouse_sensitivity = \"abc\": not a usable number; keeping 0.15"}},
        {"too many samples", "ssao_samples = 100000\n", 1280, 720, {{"ssao_samples", Config::kMaxSsaoSamples}},
         {"100000 is above the largest usable value 64; using 64"}},
    };
    for (const SettingsFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Config& config = Config::getInstance();
        // load applies a file on top of the current values, so without this reset a case would
        // inherit the settings of the case before it.
        config.resetToDefaults();
        const std::string path = writeTempFile(c.file);
        LogCapture log;
        config.load(path);
        EXPECT_EQ(config.screen_width, c.width);
        EXPECT_EQ(config.screen_height, c.height);
        for (const auto& [key, value] : c.values) EXPECT_FLOAT_EQ(settingValue(config, key), value) << key;
        for (const char* warning : c.warnings) EXPECT_TRUE(log.contains(warning)) << warning << "\n" << log.text();
        EXPECT_EQ(countOccurrences(log.text(), "[warning]"), static_cast<int>(c.warnings.size())) << log.text();
        // The summary is "No warnings.", "1 warning above." or "N warnings above.", and it must
        // follow the success sentence on the same line.
        const std::string summary =
            c.warnings.empty() ? std::string("No warnings.")
                               : std::to_string(c.warnings.size()) + (c.warnings.size() == 1 ? " warning" : " warnings") +
                                     " above.";
        EXPECT_TRUE(log.contains("Config file " + path + " was read successfully. " + summary)) << log.text();
    }
}

// Every file that worked before loads to the same values: the shipped one gives the defaults
// without a word, and the table knows every setting the shipped file explains.
TEST_F(ConfigTest, TheShippedSettingsFileLoadsToTheDefaultsWithoutWarnings) {
    LogCapture log;
    // The file shipped in the source tree must load to the defaults checked below, without a
    // single warning.
    Config::getInstance().load(std::string(RIFT_SOURCE_DIR) + "/data/config.ini");
    EXPECT_FALSE(log.contains("[warning]")) << log.text();
    EXPECT_TRUE(log.contains("No warnings.")) << log.text();
    const Config& config = Config::getInstance();
    EXPECT_EQ(config.screen_width, 1280);
    EXPECT_EQ(config.screen_height, 720);
    EXPECT_EQ(config.refresh_rate, 60);
    EXPECT_EQ(config.printFPS_every_x_frames, 100);
    EXPECT_EQ(config.ssao_samples, 16);
    EXPECT_FLOAT_EQ(config.mouse_sensitivity, 0.15f);
    EXPECT_FLOAT_EQ(config.ambient, 0.1f);
    EXPECT_TRUE(config.aim_mark);
    std::ifstream shipped(std::string(RIFT_SOURCE_DIR) + "/data/config.ini");
    std::string line;
    int settings = 0;
    // Each line that is neither empty nor starts with # counts as one setting line.
    while (std::getline(shipped, line)) {
        if (line.empty() || line[0] == '#') continue;
        ++settings;
    }
    // The number of setting lines must equal the number of keys in Config::keys(), so adding a
    // setting means adding its line to the shipped file.
    EXPECT_EQ(settings, static_cast<int>(Config::keys().size()));
}

TEST_F(ConfigTest, AnUnknownKeyIsComparedWithEveryKnownKey) {
    // Keys one letter or an underscore away, or differing only in letter case, get a suggestion.
    // Short or unrelated text, such as "x", "fps" or section headers, gets an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"screen_widht", "screen_width"}, {"screenheight", "screen_height"}, {"FULLSCREEN", "fullscreen"},
        {"mouse_sensitivty", "mouse_sensitivity"}, {"printFPS_every_x_frame", "printFPS_every_x_frames"},
        {"aimmark", "aim_mark"}, {"ssao_sample", "ssao_samples"}, {"ambiant", "ambient"},
        // nothing near: no suggestion
        {"this is not a setting", ""}, {"[section]", ""}, {"[display]", ""}, {"x", ""}, {"fps", ""},
    };
    for (const auto& [unknown, nearest] : cases) EXPECT_EQ(Config::nearestKey(unknown), nearest) << unknown;
    // a key of a megabyte is refused without comparing it
    LogCapture log;
    // A key of 1<<20 characters is answered as an unknown setting, but with no suggestion, since
    // nearestKey is not asked to compare it.
    Config::getInstance().parseLine(std::string(1 << 20, 'k') + " = 1");
    EXPECT_TRUE(log.contains("no such setting")) << log.text().substr(0, 200);
    EXPECT_FALSE(log.contains("did you mean"));
}

// The GL context may allow less than the read-time limit: such a window falls back, whole.
TEST_F(ConfigTest, AWindowLargerThanTheDriversLargestTextureFallsBackToTheDefault) {
    // limitWindowSize returns whether it changed the window. At 4096 the 4000-pixel width fits, so
    // it returns false and leaves the window alone. At 2048 the width does not fit, and the whole
    // window goes to 1280x720 even though the height 600 would fit.
    Config& config = Config::getInstance();
    config.screen_width = 4000;
    config.screen_height = 600;
    EXPECT_FALSE(config.limitWindowSize(4096));
    EXPECT_EQ(config.screen_width, 4000);
    LogCapture log;
    EXPECT_TRUE(config.limitWindowSize(2048));
    EXPECT_EQ(config.screen_width, 1280);
    EXPECT_EQ(config.screen_height, 720);
    EXPECT_TRUE(log.contains("[warning] config: a window of 4000x600 is larger than this graphics driver's largest "
                             "picture (2048 pixels a side); using 1280x720"))
        << log.text();
}
