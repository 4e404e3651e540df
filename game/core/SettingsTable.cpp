/*
 * Reads each config.ini setting from its text into SettingValues and writes it back, with one
 * table row per setting. A row names its key, a kind (a reader and writer pair), the member it
 * fills, its default and range, and what an out-of-range value becomes. findSettingRow looks up a
 * key, and the row's kind does the rest. Readers take the layer into account: on the player's
 * layer a value that cannot be read keeps the current one, which the shipped layer has already
 * set. Each reader returns a SettingReading with the problem text and whether the old value was
 * kept.
 */
#include "core/SettingsTable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <type_traits>

#include "core/RenderScale.h"

namespace {

// readWindowMode matches this word exactly, while readRenderScale matches kAuto case-insensitively
// through lowerCase.
constexpr const char* kBorderless = "borderless";
constexpr const char* kAuto = "auto";

// Each byte goes through tolower as an unsigned char, so bytes above 127 are never passed as
// negative values.
std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// atoi's rules without its undefined overflow: leading blanks, sign, digits; the rest is left over.
struct IntegerText {
    int32_t value = 0;
    // False when no digit followed the blanks and sign; the text then reads as 0.
    bool digits = false;
    bool leftOver = false;  // text after the number
};

// Walks blanks, one sign, then digits. The value saturates, so "99999999999" becomes 2147483647
// and "-99999999999" becomes -2147483648, and each is then left to the row's range test.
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
        // The cap is 2147483648 rather than INT32_MAX so that "-2147483648" still reads exactly;
        // int64_t holds number * 10 + 9 before the cap.
        if (number > 0x80000000LL) number = 0x80000000LL;  // saturate; the range test sees the rest
    }
    number = negative ? -number : number;
    result.value = static_cast<int32_t>(std::min<int64_t>(number, INT32_MAX));
    // Anything after the digits counts, trailing blanks included: "42 " has left-over text.
    result.leftOver = i < value.size();
    return result;
}

// A float in front of the text: strtof's rules; nothing when there is no finite number.
struct RealText {
    bool number = false;
    float value = 0.0f;
    bool leftOver = false;
};

RealText parseReal(const std::string& value) {
    RealText result;
    const char* begin = value.c_str();
    char* end = nullptr;
    // strtof reports overflow only through errno, so errno is cleared first.
    errno = 0;
    const float parsed = std::strtof(begin, &end);
    // Not finite (inf, nan): a camera or light fed with them never recovers.
    if (end == begin || errno == ERANGE || !std::isfinite(parsed)) return result;
    result.number = true;
    result.value = parsed;
    // As with integers, trailing blanks count as left-over text.
    result.leftOver = *end != '\0';
    return result;
}

// `shownValue`: the number as read (whole numbers in full).
std::string outOfRangeText(const SettingRow& row, double value, const std::string& shownValue) {
    // Called only with an out-of-range value: anything not below the minimum is reported as above
    // the maximum.
    return shownValue + (value < row.minimum ? " is below the smallest usable value " + settingNumberText(row.minimum)
                                                           : " is above the largest usable value " + settingNumberText(row.maximum));
}

// Leaves out the joining words when nothing came before: ("", "x") gives "x".
std::string joined(const std::string& first, const std::string& second) {
    return first.empty() ? second : first + ", and " + second;
}

// --- whole numbers: atoi's rules in the shipped file (no digits read as 0) ---

SettingReading readInteger(const SettingRow& row, const std::string& value, SettingsLayer layer, SettingValues& config) {
    // The row's field must hold an int32_t member pointer; std::get throws std::bad_variant_access
    // when a row pairs this kind with another type.
    int32_t& target = config.*std::get<int32_t SettingValues::*>(row.field);
    SettingReading reading;
    const IntegerText parsed = parseInteger(value);
    // On the player's layer, a value without digits leaves the shipped value alone and says so.
    if (!parsed.digits && layer == SettingsLayer::Player) {
        reading.problem = ": not a number; keeping " + std::to_string(target);
        reading.kept = true;
        return reading;
    }
    // On the shipped layer, no digits reads as 0, which then goes through the range test like any
    // number; "12abc" reads as 12 with a warning.
    if (!parsed.digits)
        reading.problem = "not a number, read as 0";
    else if (parsed.leftOver)
        reading.problem = "text after the number is ignored";
    int32_t result = parsed.value;
    reading.outOfRange = result < row.minimum || result > row.maximum;
    if (reading.outOfRange) {
        reading.problem = joined(reading.problem, outOfRangeText(row, result, std::to_string(result)));
        // Clamp pulls the value to the nearer bound. UseDefault on the player's layer keeps the
        // current value. Every other case, Window rows included, takes the row's default.
        if (row.outside == Outside::Clamp)
            result = static_cast<int32_t>(std::clamp(static_cast<double>(result), row.minimum, row.maximum));
        else if (row.outside == Outside::UseDefault && layer == SettingsLayer::Player)
            result = target;
        else
            result = static_cast<int32_t>(row.defaultValue);
    }
    // Window rows report without "using": shipped "abc" for screen_width gives ": not a number,
    // read as 0, and 0 is below the smallest usable value 120", and the side becomes 1280.
    target = result;
    // Both window sides fall back together: the file reader says what they became.
    if (reading.outOfRange && row.outside == Outside::Window) reading.problem = ": " + reading.problem;
    else if (!reading.problem.empty()) reading.problem = ": " + reading.problem + "; using " + std::to_string(result);
    return reading;
}

// --- numbers with a fraction: a value that is no number keeps the current one ---

SettingReading readReal(const SettingRow& row, const std::string& value, SettingsLayer layer, SettingValues& config) {
    // Same member-pointer rule as readInteger, for float members.
    float& target = config.*std::get<float SettingValues::*>(row.field);
    SettingReading reading;
    const RealText parsed = parseReal(value);
    // Unlike integers, a value that is no number keeps the current one on both layers.
    if (!parsed.number) {
        reading.problem = ": not a usable number; keeping " + settingNumberText(target);
        reading.kept = true;
        return reading;
    }
    reading.problem = parsed.leftOver ? "text after the number is ignored" : "";
    float result = parsed.value;
    // Bounds are checked on the value as parsed. It is shown through settingNumberText, so large
    // values may appear in exponent form.
    reading.outOfRange = parsed.value < row.minimum || parsed.value > row.maximum;
    if (reading.outOfRange) {
        reading.problem = joined(reading.problem, outOfRangeText(row, parsed.value, settingNumberText(parsed.value)));
        // Clamp rows pull the value to the bound. Any other row keeps the current value on the
        // player's layer and takes the default on the shipped one, whatever its Outside; for
        // example, shipped stick_dead_zone 1.2 becomes 0.15.
        if (row.outside == Outside::Clamp)
            result = static_cast<float>(std::clamp(static_cast<double>(parsed.value), row.minimum, row.maximum));
        else if (layer == SettingsLayer::Player)
            result = target;
        else
            result = static_cast<float>(row.defaultValue);
    }
    target = result;
    if (!reading.problem.empty()) reading.problem = ": " + reading.problem + "; using " + settingNumberText(result);
    return reading;
}

// --- flags: true exactly for "true" ---

SettingReading readFlag(const SettingRow& row, const std::string& value, SettingsLayer layer, SettingValues& config) {
    // The match is exact and case-sensitive: "True" or "1" is not accepted.
    bool& target = config.*std::get<bool SettingValues::*>(row.field);
    SettingReading reading;
    if (value == "true" || value == "false") {
        target = value == "true";
    } else if (layer == SettingsLayer::Player) {
        reading.problem = std::string(": neither true nor false; keeping ") + (target ? "true" : "false");
        reading.kept = true;
    } else {
        // The shipped layer has no earlier value to keep, so an unreadable flag becomes false.
        target = false;
        reading.problem = ": neither true nor false; counts as false";
    }
    return reading;
}

// Visits the row's member pointer: bools are written as true or false, and numbers go through
// settingNumberText.
std::string writeNumber(const SettingRow& row, const SettingValues& config) {
    return std::visit(
        [&](auto field) -> std::string {
            const auto value = config.*field;
            // decltype of the const local is const T, so the const is removed before comparing
            // with bool.
            if constexpr (std::is_same_v<std::remove_const_t<decltype(value)>, bool>)
                return value ? "true" : "false";
            else
                return settingNumberText(static_cast<double>(value));
        },
        row.field);
}

// --- render_scale: "auto", or a number from kMinRenderScale to kMaxRenderScale; anything
//     else keeps the current setting ---

SettingReading readRenderScale(const SettingRow& row, const std::string& value, SettingsLayer, SettingValues& config) {
    // The layer plays no part: both layers keep the current scale on text they cannot use.
    SettingReading reading;
    // "Auto" in any case selects auto. render_scale keeps its number, which writeRenderScale then
    // hides.
    if (lowerCase(value) == kAuto) {
        config.render_scale_auto = true;
        return reading;
    }
    const RealText parsed = parseReal(value);
    // A number outside the row's range is refused rather than clamped: "2" keeps the current
    // setting.
    if (parsed.number && parsed.value >= row.minimum && parsed.value <= row.maximum) {
        config.render_scale = parsed.value;
        config.render_scale_auto = false;
        if (parsed.leftOver) reading.problem = ": text after the number is ignored; using " + settingNumberText(parsed.value);
        return reading;
    }
    // The message names the current setting: auto, or the number it had.
    reading.kept = true;
    reading.problem = std::string(" is not auto or a number from 0.25 to 1; keeping ") +
                      (config.render_scale_auto ? std::string(kAuto) : settingNumberText(config.render_scale));
    return reading;
}

// Writes "auto" whenever render_scale_auto is set, whatever number render_scale holds.
std::string writeRenderScale(const SettingRow& row, const SettingValues& config) {
    return config.render_scale_auto ? kAuto : writeNumber(row, config);
}

// --- target_fps: a frame rate from kMinTargetFps to kMaxTargetFps; anything else keeps it ---

SettingReading readFrameRate(const SettingRow& row, const std::string& value, SettingsLayer, SettingValues& config) {
    // Same pattern as readRenderScale without the word: target_fps 400 keeps the current rate on
    // either layer.
    SettingReading reading;
    const RealText parsed = parseReal(value);
    if (parsed.number && parsed.value >= row.minimum && parsed.value <= row.maximum) {
        config.target_fps = parsed.value;
        if (parsed.leftOver) reading.problem = ": text after the number is ignored; using " + settingNumberText(parsed.value);
        return reading;
    }
    reading.kept = true;
    reading.problem = " is not a frame rate from 10 to 300; keeping " + settingNumberText(config.target_fps);
    return reading;
}

// --- fullscreen: true (exclusive), borderless (a window over the monitor) or false ---

SettingReading readWindowMode(const SettingRow& row, const std::string& value, SettingsLayer layer, SettingValues& config) {
    // Only lower-case "borderless" sets both flags; "Borderless" falls through to readFlag.
    if (value == kBorderless) {
        config.fullscreen = true;
        config.fullscreen_borderless = true;
        return {};
    }
    // Only the player's layer keeps an unknown word. Borderless then stays as it was too, so the
    // whole window mode is kept.
    const bool keeps = layer == SettingsLayer::Player && value != "true" && value != "false";
    if (!keeps) config.fullscreen_borderless = false;
    // On the shipped layer, an unknown word has already cleared borderless above, and readFlag
    // makes fullscreen false.
    SettingReading reading = readFlag(row, value, layer, config);
    if (keeps) {
        reading.problem = ": neither true, false nor borderless; keeping " + row.kind->write(row, config);
    }
    return reading;
}

// Borderless is written only while fullscreen is also true; borderless with fullscreen false is
// written as "false".
std::string writeWindowMode(const SettingRow& row, const SettingValues& config) {
    return config.fullscreen && config.fullscreen_borderless ? kBorderless : writeNumber(row, config);
}

// --- prompts: auto, keyboard or controller; anything else keeps the current choice ---

constexpr const char* kPromptDeviceWords[] = {"auto", "keyboard", "controller"};

// Matching is case-insensitive, and the word's index is the stored value: 0, 1 and 2 match
// kPromptsAuto, kPromptsKeyboard and kPromptsController. An unknown word keeps the current choice
// on both layers.
SettingReading readPromptDevice(const SettingRow&, const std::string& value, SettingsLayer, SettingValues& config) {
    const std::string word = lowerCase(value);
    for (int32_t i = 0; i < 3; ++i) {
        if (word == kPromptDeviceWords[i]) {
            config.prompts = i;
            return {};
        }
    }
    SettingReading reading;
    reading.kept = true;
    reading.problem = std::string(" is not auto, keyboard or controller; keeping ") + kPromptDeviceWords[config.prompts];
    return reading;
}

std::string writePromptDevice(const SettingRow&, const SettingValues& config) {
    // A stored value outside 0..2 is written as the nearer word.
    return kPromptDeviceWords[std::clamp(config.prompts, 0, 2)];
}

// One kind for each way of reading. Each row points at one, so all rows of a kind share its
// reading and writing rules.
const SettingKind kInteger{readInteger, writeNumber};
const SettingKind kReal{readReal, writeNumber};
const SettingKind kFlag{readFlag, writeNumber};
const SettingKind kRenderScaleKind{readRenderScale, writeRenderScale};
const SettingKind kFrameRate{readFrameRate, writeNumber};
const SettingKind kWindowMode{readWindowMode, writeWindowMode};
const SettingKind kPromptDevice{readPromptDevice, writePromptDevice};

}  // namespace

// Every setting of config.ini. A new setting is one more row here and its field in SettingValues.h;
// its key is then known to the unknown-key check and its suggestions.
const std::vector<SettingRow>& settingRows() {
    // Built once, on the first call, and kept for the run; findSettingRow returns pointers into
    // it. Each row's member type must match what its kind reads, and bool rows give their default
    // as 0 or 1.
    static const std::vector<SettingRow> rows = {
        {"screen_width", &kInteger, &SettingValues::screen_width, 1280, SettingValues::kMinWindowSize, SettingValues::kMaxWindowSize,
         Outside::Window},
        {"screen_height", &kInteger, &SettingValues::screen_height, 720, SettingValues::kMinWindowSize, SettingValues::kMaxWindowSize,
         Outside::Window},
        // true, false or borderless (fullscreen_borderless)
        {"fullscreen", &kWindowMode, &SettingValues::fullscreen, 0},
        {"mouse_sensitivity", &kReal, &SettingValues::mouse_sensitivity, 0.15},
        {"mouse_invert_y", &kFlag, &SettingValues::mouse_invert_y, 0},
        // a game controller's look stick: turn speed at full tilt, rest zone, curve
        {"stick_look_speed_x", &kReal, &SettingValues::stick_look_speed_x, 180, 1, 3600},
        {"stick_look_speed_y", &kReal, &SettingValues::stick_look_speed_y, 120, 1, 3600},
        {"stick_dead_zone", &kReal, &SettingValues::stick_dead_zone, 0.15, 0, 0.9},
        {"stick_response_exponent", &kReal, &SettingValues::stick_response_exponent, 2, 0.2, 5},
        {"stick_invert_y", &kFlag, &SettingValues::stick_invert_y, 0},
        // a hint for full-screen modes; -1 asks for the highest the monitor has
        {"refresh_rate", &kInteger, &SettingValues::refresh_rate, 60, -1, 1000},
        {"printFPS_in_console", &kFlag, &SettingValues::printFPS_in_console, 0},
        // the statistics divide by it
        {"printFPS_every_x_frames", &kInteger, &SettingValues::printFPS_every_x_frames, 100, 1, INT32_MAX},
        // the kernel upload needs one sample; the program holds at most kMaxSsaoSamples
        {"ssao_samples", &kInteger, &SettingValues::ssao_samples, 16, 1, SettingValues::kMaxSsaoSamples, Outside::Clamp},
        {"ssao_radius", &kReal, &SettingValues::ssao_radius, 0.35, 0},
        {"ssao_bias", &kReal, &SettingValues::ssao_bias, 0.025, 0},
        {"ambient", &kReal, &SettingValues::ambient, 0.1, 0},
        {"aim_mark", &kFlag, &SettingValues::aim_mark, 1},
        {"show_timer", &kFlag, &SettingValues::show_timer, 1},
        // the 3D passes' share of the window, or "auto" (render_scale_auto) to hold target_fps
        {"render_scale", &kRenderScaleKind, &SettingValues::render_scale, 1, kMinRenderScale, kMaxRenderScale},
        {"target_fps", &kFrameRate, &SettingValues::target_fps, 30, SettingValues::kMinTargetFps, SettingValues::kMaxTargetFps},
        {"vsync", &kFlag, &SettingValues::vsync, 1},
        {"max_fps", &kInteger, &SettingValues::max_fps, 0, 0, SettingValues::kMaxFpsCap},
        // narrower shows little of the world, wider bends its edges
        {"field_of_view", &kReal, &SettingValues::field_of_view, 60, 50, 90, Outside::Clamp},
        {"music_volume", &kInteger, &SettingValues::music_volume, 100, 0, 100, Outside::Clamp},
        {"effects_volume", &kInteger, &SettingValues::effects_volume, 100, 0, 100, Outside::Clamp},
        {"game_speed", &kInteger, &SettingValues::game_speed, 100, 50, 100, Outside::Clamp},
        {"jump_grace", &kFlag, &SettingValues::jump_grace, 1},
        {"respawn_hold", &kReal, &SettingValues::respawn_hold, 0.5, 0.2, 3, Outside::Clamp},
        {"quit_hold", &kReal, &SettingValues::quit_hold, 1, 0.5, 3, Outside::Clamp},
        {"respawn_double_press", &kFlag, &SettingValues::respawn_double_press, 0},
        {"reduce_flashing", &kFlag, &SettingValues::reduce_flashing, 0},
        {"text_size", &kInteger, &SettingValues::text_size, 100, 100, 200, Outside::Clamp},
        // auto (the device used last), keyboard or controller
        {"prompts", &kPromptDevice, &SettingValues::prompts, SettingValues::kPromptsAuto},
        {"ghost", &kFlag, &SettingValues::ghost, 1},
    };
    return rows;
}

// A linear scan with an exact, case-sensitive match; it returns nullptr for an unknown key.
const SettingRow* findSettingRow(const std::string& key) {
    for (const SettingRow& row : settingRows())
        if (key == row.key) return &row;
    return nullptr;
}

// Uses the stream's default format of six significant digits: 0.15 gives "0.15", but 2147483647
// gives "2.14748e+09", so readInteger shows its values with std::to_string instead.
std::string settingNumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Text up to 60 characters is returned as it is; longer text is cut to 60 characters and "..." is
// added, 63 in all.
std::string shortSettingText(const std::string& text) {
    constexpr size_t kLimit = 60;
    return text.size() <= kLimit ? text : text.substr(0, kLimit) + "...";
}
