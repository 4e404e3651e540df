/*
 * Reads and writes the text of remembered render scales and decides when a scale counts as
 * settled. parse turns each line into a map entry keyed by the canonical key text and snaps the
 * value to a controller step. If no renderer line is read, parse drops every scale. find and
 * remember compare the renderer after folding it to one line, and remember clears the map when the
 * renderer changes. text writes the map back. SettleWatch adds up frame time at an unchanged scale
 * and reports it once.
 */
#include "core/SettledScales.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "core/RenderScale.h"

namespace {

constexpr const char* kRendererKey = "renderer";
// Written at the top of the file, for a player who opens it.
constexpr const char* kExplanation =
    "# The render scale each level settled on with render_scale = auto, per window size and\n"
    "# target frame rate: the next start of the level begins there instead of at full scale.\n"
    "# riftgame writes this file; deleting it (or a line) starts those levels at full scale.\n";

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The driver's name as one line of the file.
std::string oneLine(const std::string& text) {
    std::string line = trimmed(text);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

// A whole-text number: nothing before or after it.
bool parseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // "0.5x" leaves end at 'x' and fails; "inf" and "nan" are read by strtof but rejected as not
    // finite.
    return *end == '\0' && std::isfinite(out);
}

bool parseSide(const std::string& text, int& out) {
    // Digits only, so no sign; at most six of them keeps atoi in range; "0" is rejected by the
    // check below.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::atoi(text.c_str());
    return out > 0;
}

// "level01.xml 1280x720 30fps", with any blanks between the three.
bool parseKey(const std::string& text, SettledScaleKey& key) {
    std::istringstream words(text);
    std::string size, rate, extra;
    // Exactly three words: a level name containing blanks, or a fourth word, fails.
    if (!(words >> key.level >> size >> rate) || (words >> extra)) return false;
    const size_t times = size.find('x');
    if (times == std::string::npos || !parseSide(size.substr(0, times), key.width) ||
        !parseSide(size.substr(times + 1), key.height))
        return false;
    const std::string unit = "fps";
    // "fps" alone is too short; "30fps" leaves "30" for parseFloat.
    if (rate.size() <= unit.size() || rate.compare(rate.size() - unit.size(), unit.size(), unit) != 0) return false;
    return parseFloat(rate.substr(0, rate.size() - unit.size()), key.targetFps) && key.targetFps > 0.0f;
}

}  // namespace

std::string SettledScaleKey::text() const {
    char line[64];
    // %g makes the key canonical: "030fps" and "30.0fps" both become "30fps", and 59.94 stays
    // "59.94".
    std::snprintf(line, sizeof line, " %dx%d %gfps", width, height, targetFps);
    return level + line;
}

SettledScales SettledScales::parse(const std::string& text) {
    SettledScales result;
    bool haveRenderer = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        const std::string name = equals == std::string::npos ? line : trimmed(line.substr(0, equals));
        const std::string value = equals == std::string::npos ? std::string() : trimmed(line.substr(equals + 1));
        SettledScaleKey key;
        float scale = 0.0f;
        // Only the first renderer line counts; a second one is one word as a key, fails parseKey
        // and is counted unreadable.
        if (equals != std::string::npos && name == kRendererKey && !haveRenderer) {
            result.rendererName = value;
            haveRenderer = true;
        } else if (equals != std::string::npos && parseKey(name, key) && parseFloat(value, scale) &&
                   RenderScaleController::stepOf(scale) < RenderScaleController::kStepCount) {
            // The stored value is the step at stepOf's index, not the parsed number; an index not
            // below kStepCount counts the line unreadable.
            result.scales[key.text()] = RenderScaleController::kSteps[RenderScaleController::stepOf(scale)];
        } else {
            ++result.unreadable;
        }
    }
    // Scales without a driver to go with them cannot be told fresh from stale.
    if (!haveRenderer) {
        // The dropped scales are added to the unreadable count.
        result.unreadable += static_cast<int>(result.scales.size());
        result.scales.clear();
    }
    return result;
}

std::optional<float> SettledScales::find(const SettledScaleKey& key, const std::string& renderer) const {
    // The name is folded the same way remember stored it, so a driver name with line breaks still
    // matches.
    if (oneLine(renderer) != rendererName) return std::nullopt;
    const auto found = scales.find(key.text());
    if (found == scales.end()) return std::nullopt;
    return found->second;
}

void SettledScales::remember(const SettledScaleKey& key, const std::string& renderer, float scale) {
    const std::string name = oneLine(renderer);
    if (name != rendererName) {
        // Changing the driver drops every scale, so the map only ever holds one driver's scales.
        scales.clear();
        rendererName = name;
    }
    scales[key.text()] = scale;
}

std::string SettledScales::text() const {
    std::string out = kExplanation;
    out += std::string(kRendererKey) + " = " + rendererName + "\n";
    char value[16];
    for (const auto& [key, scale] : scales) {
        // Two decimals, e.g. 0.5 as "0.50"; parse maps it back through stepOf.
        std::snprintf(value, sizeof value, "%.2f", scale);
        out += key + " = " + value + "\n";
    }
    return out;
}

bool SettleWatch::addFrame(float scale, float seconds) {
    // The negated test also rejects NaN; these frames neither add time nor reset the hold.
    if (!(seconds > 0.0f) || seconds > RenderScaleController::kIgnoredFrameSeconds) return false;
    // heldScale starts at -1, so the first counted frame starts a new hold.
    if (scale != heldScale) {
        heldScale = scale;
        heldSeconds = 0.0f;
        reported = false;
    }
    heldSeconds += seconds;
    // At 60 frames of 1/60 s this is true at about the 300th frame, then stays false until the
    // scale changes.
    if (reported || heldSeconds < kSettledSeconds) return false;
    reported = true;
    return true;
}
