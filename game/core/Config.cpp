#include "core/Config.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/Logging.h"
#include "core/RenderScale.h"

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

Config& Config::getInstance() {
    static Config* instance = new Config();  // never destroyed: readers may run at exit
    return *instance;
}

void Config::load(const std::string& path) {
    spdlog::logger& log = mainLogger();
    std::ifstream file(path);
    if (!file.is_open()) {
        log.error("couldn't open " + path + " config file");
        return;
    }
    std::string line;
    while (std::getline(file, line)) {
        log.info(line);
        parseLine(line);
    }
    log.info("Config file " + path + " was read successfully.");
}

namespace {

// atoi rules without atoi's undefined overflow: leading blanks, sign, digits.
int32_t parseInteger(const std::string& value) {
    size_t i = 0;
    while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    int64_t result = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        result = result * 10 + (value[i] - '0');
        if (result > 0x80000000LL) result = 0x80000000LL;  // saturate; no range test beyond this
    }
    result = negative ? -result : result;
    if (result > INT32_MAX) result = INT32_MAX;
    return static_cast<int32_t>(result);
}

// strtof rules; no number in front, out of range, or not finite (inf, nan: a camera or
// light fed with them never recovers) keeps the old value with a warning.
void parseFloat(const std::string& key, const std::string& value, float& target) {
    const char* begin = value.c_str();
    char* end = nullptr;
    errno = 0;
    float parsed = std::strtof(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(parsed)) {
        mainLogger().warn("config: " + key + " = \"" + value + "\" is not a usable number; keeping " +
                          std::to_string(target));
        return;
    }
    target = parsed;
}

// A window of 0 or less cannot be opened, and render targets beyond the GL's
// texture limit cannot be made: keep the current size outside that range.
void applyWindowSize(const std::string& key, int32_t value, int32_t& target) {
    if (value > 0 && value <= Config::kMaxWindowSize) {
        target = value;
        return;
    }
    mainLogger().warn("config: " + key + " = " + std::to_string(value) + " is not a usable window size; keeping " +
                      std::to_string(target));
}

// "auto", or a number from kMinRenderScale to kMaxRenderScale; anything else keeps the
// current setting with a warning.
void applyRenderScale(const std::string& value, float& scale, bool& automatic) {
    std::string lower = value;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "auto") {
        automatic = true;
        return;
    }
    const char* begin = value.c_str();
    char* end = nullptr;
    const float parsed = std::strtof(begin, &end);
    if (end != begin && std::isfinite(parsed) && parsed >= kMinRenderScale && parsed <= kMaxRenderScale) {
        scale = parsed;
        automatic = false;
        return;
    }
    char kept[32];
    std::snprintf(kept, sizeof kept, "%g", scale);
    mainLogger().warn("config: render_scale = \"" + value + "\" is not auto or a number from 0.25 to 1; keeping " +
                      (automatic ? std::string("auto") : std::string(kept)));
}

void applyTargetFps(const std::string& value, float& target) {
    const char* begin = value.c_str();
    char* end = nullptr;
    const float parsed = std::strtof(begin, &end);
    if (end != begin && std::isfinite(parsed) && parsed >= Config::kMinTargetFps && parsed <= Config::kMaxTargetFps) {
        target = parsed;
        return;
    }
    char kept[32];
    std::snprintf(kept, sizeof kept, "%g", target);
    mainLogger().warn("config: target_fps = \"" + value + "\" is not a frame rate from 10 to 300; keeping " + kept);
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
    // An empty line or one without a key ("=5") sets nothing; load has already logged it.
    if (key.empty()) return;

    const bool isTrue = value == "true";
    if (key == "screen_width") {
        applyWindowSize(key, parseInteger(value), screen_width);
    } else if (key == "screen_height") {
        applyWindowSize(key, parseInteger(value), screen_height);
    } else if (key == "fullscreen") {
        fullscreen = isTrue;
    } else if (key == "mouse_sensitivity") {
        parseFloat(key, value, mouse_sensitivity);
    } else if (key == "refresh_rate") {
        refresh_rate = parseInteger(value);
    } else if (key == "printFPS_in_console") {
        printFPS_in_console = isTrue;
    } else if (key == "printFPS_every_x_frames") {
        // 0 would divide by zero in the statistics report
        int32_t v = parseInteger(value);
        printFPS_every_x_frames = v == 0 ? 1 : v;
    } else if (key == "ssao_samples") {
        // the kernel upload needs at least one sample
        // the kernel upload needs at least one sample; the shader holds at most kMaxSsaoSamples
        int32_t v = parseInteger(value);
        if (v > kMaxSsaoSamples) mainLogger().warn("config: ssao_samples limited to " + std::to_string(kMaxSsaoSamples));
        ssao_samples = v < 1 ? 1 : (v > kMaxSsaoSamples ? kMaxSsaoSamples : v);
    } else if (key == "ssao_radius") {
        parseFloat(key, value, ssao_radius);
    } else if (key == "ssao_bias") {
        parseFloat(key, value, ssao_bias);
    } else if (key == "ambient") {
        parseFloat(key, value, ambient);
    } else if (key == "aim_mark") {
        aim_mark = isTrue;
    } else if (key == "render_scale") {
        applyRenderScale(value, render_scale, render_scale_auto);
    } else if (key == "target_fps") {
        applyTargetFps(value, target_fps);
    }
}
