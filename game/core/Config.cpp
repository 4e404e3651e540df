#include "core/Config.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <variant>

#include "core/Logging.h"
#include "core/RenderScale.h"
#include "core/RenderScale.h"
#include "core/Utf8Path.h"

void trimLeft(std::string& text) {
    size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    text.erase(0, first);
}

void trimRight(std::string& text) {
    size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    text.erase(end);
}

namespace {

// The reading rule is the field's type: integers by atoi's rules, floats by strtof's,
// flags true exactly for "true".
using SettingField = std::variant<int32_t Config::*, float Config::*, bool Config::*>;

// What happens to a number outside the usable range.
enum class Outside {
    UseDefault,  // warning, and the default
    Clamp,       // warning, and the nearest limit
    Window,      // warning, and both window sides take the default together
};

constexpr double kNoLimit = 1e300;
constexpr const char* kBorderless = "borderless";

struct SettingRow {
    const char* key;
    SettingField field;
    double defaultValue;  // flags: 0 or 1
    double minimum = -kNoLimit, maximum = kNoLimit;
    Outside outside = Outside::UseDefault;
    // A word the setting accepts besides numbers (e.g. "auto"), stored as `wordValue`.
    const char* word = nullptr;
    double wordValue = 0;
};

// Every setting of config.ini. A new setting is one more row here and its field in Config.h;
// its key is then known to the unknown-key check and its suggestions.
const SettingRow kSettings[] = {
    {"screen_width", &Config::screen_width, 1280, Config::kMinWindowSize, Config::kMaxWindowSize, Outside::Window},
    {"screen_height", &Config::screen_height, 720, Config::kMinWindowSize, Config::kMaxWindowSize, Outside::Window},
    {"fullscreen", &Config::fullscreen, 0},
    {"mouse_sensitivity", &Config::mouse_sensitivity, 0.15},
    {"mouse_invert_y", &Config::mouse_invert_y, 0},
    // a game controller's look stick: turn speed at full tilt, rest zone, curve
    {"stick_look_speed_x", &Config::stick_look_speed_x, 180, 1, 3600},
    {"stick_look_speed_y", &Config::stick_look_speed_y, 120, 1, 3600},
    {"stick_dead_zone", &Config::stick_dead_zone, 0.15, 0, 0.9},
    {"stick_response_exponent", &Config::stick_response_exponent, 2, 0.2, 5},
    {"stick_invert_y", &Config::stick_invert_y, 0},
    // a hint for full-screen modes; -1 asks for the highest the monitor has
    {"refresh_rate", &Config::refresh_rate, 60, -1, 1000},
    {"printFPS_in_console", &Config::printFPS_in_console, 0},
    // the statistics divide by it
    {"printFPS_every_x_frames", &Config::printFPS_every_x_frames, 100, 1, INT32_MAX},
    // the kernel upload needs one sample; the program holds at most kMaxSsaoSamples
    {"ssao_samples", &Config::ssao_samples, 16, 1, Config::kMaxSsaoSamples, Outside::Clamp},
    {"ssao_radius", &Config::ssao_radius, 0.35, 0},
    {"ssao_bias", &Config::ssao_bias, 0.025, 0},
    {"ambient", &Config::ambient, 0.1, 0},
    {"aim_mark", &Config::aim_mark, 1},
    // the 3D passes' share of the window, or "auto" (render_scale_auto) to hold target_fps
    {"render_scale", &Config::render_scale, 1, kMinRenderScale, kMaxRenderScale},
    {"target_fps", &Config::target_fps, 30, Config::kMinTargetFps, Config::kMaxTargetFps},
    {"vsync", &Config::vsync, 1},
    {"max_fps", &Config::max_fps, 0, 0, Config::kMaxFpsCap},
    // narrower shows little of the world, wider bends its edges
    {"field_of_view", &Config::field_of_view, 60, 50, 90, Outside::Clamp},
    {"music_volume", &Config::music_volume, 100, 0, 100, Outside::Clamp},
    {"effects_volume", &Config::effects_volume, 100, 0, 100, Outside::Clamp},
};

const SettingRow* findRow(const std::string& key) {
    for (const SettingRow& row : kSettings)
        if (key == row.key) return &row;
    return nullptr;
}

std::string shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// atoi's rules without its undefined overflow: leading blanks, sign, digits; the rest is left over.
struct IntegerText {
    int32_t value = 0;
    bool digits = false;
    bool leftOver = false;  // text after the number
};

IntegerText parseInteger(const std::string& value) {
    IntegerText result;
    size_t i = 0;
    while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    int64_t number = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        result.digits = true;
        number = number * 10 + (value[i] - '0');
        if (number > 0x80000000LL) number = 0x80000000LL;  // saturate; the range test sees the rest
    }
    number = negative ? -number : number;
    result.value = static_cast<int32_t>(std::min<int64_t>(number, INT32_MAX));
    result.leftOver = i < value.size();
    return result;
}

int levenshtein(const std::string& a, const std::string& b) {
    // Optimal string alignment: a swap of two neighbouring letters ("widht") counts as one.
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const int change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Keys and values from the file end up in log lines: keep them short.
std::string shownText(const std::string& text) {
    constexpr size_t kLimit = 60;
    return text.size() <= kLimit ? text : text.substr(0, kLimit) + "...";
}

}  // namespace

Config::Config() {
    for (const SettingRow& row : kSettings) {
        std::visit(
            [&](auto field) {
                using Value = std::remove_reference_t<decltype(this->*field)>;
                this->*field = static_cast<Value>(row.defaultValue);
            },
            row.field);
    }
}

std::string Config::valueText(const std::string& key) const {
    const SettingRow* row = findRow(key);
    if (!row) return {};
    if (row->field == SettingField(&Config::render_scale) && render_scale_auto) return "auto";
    if (row->field == SettingField(&Config::fullscreen) && fullscreen && fullscreen_borderless) return kBorderless;
    return std::visit(
        [&](auto field) -> std::string {
            const auto value = this->*field;
            if constexpr (std::is_same_v<std::remove_const_t<decltype(value)>, bool>)
                return value ? "true" : "false";
            else
                return shown(static_cast<double>(value));
        },
        row->field);
}

bool Config::limits(const std::string& key, double& minimum, double& maximum) const {
    const SettingRow* row = findRow(key);
    if (!row) return false;
    minimum = row->minimum;
    maximum = row->maximum;
    return true;
}

Config& Config::getInstance() {
    static Config* instance = new Config();  // never destroyed: readers may run at exit
    return *instance;
}

std::vector<std::string> Config::keys() {
    std::vector<std::string> names;
    for (const SettingRow& row : kSettings) names.emplace_back(row.key);
    return names;
}

std::string Config::nearestKey(const std::string& unknown) {
    // Letter case is no real difference to a reader: compare without it first.
    const std::string lowered = lowerCase(unknown);
    std::string nearest;
    // A slip of a few letters, at most a third of what was written: anything further is
    // no misspelt key, and naming one would only puzzle the reader.
    const int farthest = static_cast<int>(std::clamp<size_t>(unknown.size() / 3, 1, 3));
    int best = farthest + 1;
    for (const SettingRow& row : kSettings) {
        const int distance = levenshtein(lowered, lowerCase(row.key));
        if (distance < best) {
            best = distance;
            nearest = row.key;
        }
    }
    return nearest;
}

void Config::warn(const std::string& message) {
    ++warnings;
    mainLogger().warn("config: " + message);
}

void Config::useDefaultWindow() {
    Config defaults;
    screen_width = defaults.screen_width;
    screen_height = defaults.screen_height;
}

void Config::load(const std::string& path) {
    spdlog::logger& log = mainLogger();
    std::ifstream file(utf8Path(path));
    if (!file.is_open()) {
        log.error("couldn't open " + path + " config file");
        return;
    }
    warnings = 0;
    widthRefused = heightRefused = false;
    std::string line;
    while (std::getline(file, line)) {
        log.info(line);
        parseLine(line);
    }
    // A window keeps the default's shape: one usable side with one refused would be a strip.
    if (widthRefused || heightRefused) useDefaultWindow();
    widthRefused = heightRefused = false;
    log.info("Config file " + path + " was read successfully. " +
             (warnings == 0 ? std::string("No warnings.")
                            : std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") + " above."));
}

bool Config::limitWindowSize(int32_t largestSide) {
    if (screen_width <= largestSide && screen_height <= largestSide) return false;
    const int32_t width = screen_width, height = screen_height;
    useDefaultWindow();
    warn("a window of " + std::to_string(width) + "x" + std::to_string(height) +
         " is larger than this graphics driver's largest picture (" + std::to_string(largestSide) + " pixels a side); using " +
         std::to_string(screen_width) + "x" + std::to_string(screen_height));
    return true;
}

namespace {

// "auto", or a number from kMinRenderScale to kMaxRenderScale; anything else keeps the
// current setting. Returns the warning, or nothing when the value was taken.
std::string applyRenderScale(const std::string& value, float& scale, bool& automatic) {
    if (lowerCase(value) == "auto") {
        automatic = true;
        return {};
    }
    const char* begin = value.c_str();
    char* end = nullptr;
    const float parsed = std::strtof(begin, &end);
    if (end != begin && std::isfinite(parsed) && parsed >= kMinRenderScale && parsed <= kMaxRenderScale) {
        scale = parsed;
        automatic = false;
        return *end ? "render_scale = \"" + shownText(value) + "\": text after the number is ignored; using " + shown(parsed)
                    : std::string();
    }
    return "render_scale = \"" + shownText(value) + "\" is not auto or a number from 0.25 to 1; keeping " +
           (automatic ? std::string("auto") : shown(scale));
}

std::string applyTargetFps(const std::string& value, float& target) {
    const char* begin = value.c_str();
    char* end = nullptr;
    const float parsed = std::strtof(begin, &end);
    if (end != begin && std::isfinite(parsed) && parsed >= Config::kMinTargetFps && parsed <= Config::kMaxTargetFps) {
        target = parsed;
        return *end ? "target_fps = \"" + shownText(value) + "\": text after the number is ignored; using " + shown(parsed)
                    : std::string();
    }
    return "target_fps = \"" + shownText(value) + "\" is not a frame rate from 10 to 300; keeping " + shown(target);
}

}  // namespace

void Config::parseLine(std::string line) {
    if (!line.empty() && line[0] == '#') return;
    std::string key, value;
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
        key = value = line;
    } else {
        key = line.substr(0, eq);
        value = line.substr(eq + 1);
    }
    trimRight(key);
    trimLeft(key);
    trimRight(value);
    trimLeft(value);
    // An empty line sets nothing; load has already logged it. An indented comment
    // ("  # ...") is a comment to its writer too.
    if (key.empty() && eq == std::string::npos) return;
    if (!key.empty() && key[0] == '#') return;
    if (key.empty()) {
        warn("= \"" + shownText(value) + "\": no setting named before \"=\"");
        return;
    }

    const SettingRow* row = findRow(key);
    if (!row) {
        // Beyond a few dozen letters it is no misspelt key, and the comparison would cost.
        constexpr size_t kLongestSuggestible = 64;
        const std::string nearest = key.size() <= kLongestSuggestible ? nearestKey(key) : std::string();
        warn(shownText(key) + ": no such setting" + (nearest.empty() ? std::string() : " — did you mean " + nearest + "?"));
        return;
    }
    // The render scale takes a word as well as a number, and keeps its own messages.
    if (row->field == SettingField(&Config::render_scale)) {
        const std::string problem = applyRenderScale(value, render_scale, render_scale_auto);
        if (!problem.empty()) warn(problem);
        return;
    }
    if (row->field == SettingField(&Config::target_fps)) {
        const std::string problem = applyTargetFps(value, target_fps);
        if (!problem.empty()) warn(problem);
        return;
    }
    if (row->field == SettingField(&Config::fullscreen)) fullscreen_borderless = value == kBorderless;
    if (fullscreen_borderless && row->field == SettingField(&Config::fullscreen)) {
        fullscreen = true;
        return;
    }
    const std::string written = row->key + std::string(" = \"") + shownText(value) + "\": ";
    if (row->word && value == row->word) {
        std::visit(
            [&](auto field) {
                using Value = std::remove_reference_t<decltype(this->*field)>;
                this->*field = static_cast<Value>(row->wordValue);
            },
            row->field);
        return;
    }

    if (auto flag = std::get_if<bool Config::*>(&row->field)) {
        this->*(*flag) = value == "true";
        if (value != "true" && value != "false") warn(written + "neither true nor false; counts as false");
        return;
    }

    if (auto real = std::get_if<float Config::*>(&row->field)) {
        float& target = this->*(*real);
        const char* begin = value.c_str();
        char* end = nullptr;
        errno = 0;
        const float parsed = std::strtof(begin, &end);
        // No number in front, out of range, or not finite (inf, nan: a camera or light
        // fed with them never recovers): the current value stays.
        if (end == begin || errno == ERANGE || !std::isfinite(parsed)) {
            warn(written + "not a usable number; keeping " + shown(target));
            return;
        }
        std::string problems = *end ? "text after the number is ignored" : "";
        float result = parsed;
        if (parsed < row->minimum || parsed > row->maximum) {
            problems += std::string(problems.empty() ? "" : ", and ") + shown(parsed) +
                        (parsed < row->minimum ? " is below the smallest usable value " + shown(row->minimum)
                                               : " is above the largest usable value " + shown(row->maximum));
            result = static_cast<float>(row->outside == Outside::Clamp
                                            ? std::clamp(static_cast<double>(parsed), row->minimum, row->maximum)
                                            : row->defaultValue);
        }
        target = result;
        if (!problems.empty()) warn(written + problems + "; using " + shown(result));
        return;
    }

    int32_t Config::*integer = std::get<int32_t Config::*>(row->field);
    const IntegerText parsed = parseInteger(value);
    std::string problems;
    if (!parsed.digits)
        problems = "not a number, read as 0";
    else if (parsed.leftOver)
        problems = "text after the number is ignored";
    int32_t result = parsed.value;
    const bool below = result < row->minimum, above = result > row->maximum;
    if (row->outside == Outside::Window) {
        bool& refused = integer == &Config::screen_width ? widthRefused : heightRefused;
        refused = below || above;
    }
    if (below || above) {
        problems += std::string(problems.empty() ? "" : ", and ") + std::to_string(result) +
                    (below ? " is below the smallest usable value " + shown(row->minimum)
                           : " is above the largest usable value " + shown(row->maximum));
        if (row->outside == Outside::Clamp)
            result = static_cast<int32_t>(std::clamp(static_cast<double>(result), row->minimum, row->maximum));
        else
            result = static_cast<int32_t>(row->defaultValue);
    }
    this->*integer = result;
    if (problems.empty()) return;
    if (row->outside == Outside::Window && (below || above)) {
        // The other side falls back too, so the window keeps the default's shape.
        useDefaultWindow();
        warn(written + problems + "; using the default window " + std::to_string(screen_width) + "x" +
             std::to_string(screen_height));
        return;
    }
    warn(written + problems + "; using " + std::to_string(result));
}
