/*
 * Reads settings files line by line into the singleton's fields, warning about each line it cannot
 * use and going on. Construction fills every field from its settings-table default. load resets
 * the per-file state and hands each line to parseLine; after the last line it lets both window
 * sides fall back together if either was refused. parseLine splits a line at its first '=', sends
 * keys with the binding prefix to the bindings and other keys to the reader of their table row.
 * For an unknown key it suggests the nearest known key by edit distance, and every warning is
 * counted through warn.
 */
#include "core/Config.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <type_traits>
#include <variant>

#include "core/BindingText.h"
#include "core/Logging.h"
#include "core/SettingsTable.h"
#include "core/Utf8Path.h"

// Removes leading whitespace; text made only of whitespace becomes empty.
void trimLeft(std::string& text) {
    size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    text.erase(0, first);
}

// Removes trailing whitespace by scanning back from the end.
void trimRight(std::string& text) {
    size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    text.erase(end);
}

namespace {

// Edit distance by dynamic programming: d[i][j] is the cost of turning the first i letters of a
// into the first j letters of b, and the answer is the bottom-right cell. Example: "widht" against
// "width" costs 1 through the swap step, where insert, delete and change alone would cost 2.
int levenshtein(const std::string& a, const std::string& b) {
    // Optimal string alignment: a swap of two neighbouring letters ("widht") counts as one.
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    // First column and first row: turning a prefix into nothing, or nothing into a prefix, costs
    // one per letter.
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const int change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Swap step: when the last two letters of both prefixes match crosswise, the cost two
            // rows and two columns back plus one may be lower.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// Lower-cases byte by byte; the unsigned cast keeps bytes above 127 inside the range tolower
// accepts.
std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Each row's field is a pointer to a member, held in a variant; visit recovers the member's own
// type so the row's default can be cast to that type before it is assigned.
Config::Config() {
    for (const SettingRow& row : settingRows()) {
        std::visit(
            [&](auto field) {
                using Value = std::remove_reference_t<decltype(this->*field)>;
                this->*field = static_cast<Value>(row.defaultValue);
            },
            row.field);
    }
}

// Binding keys are answered from the bindings first; any other key goes to its table row's writer,
// and a key in neither gives empty text.
std::string Config::valueText(const std::string& key) const {
    if (const std::optional<Action> action = actionOfBindingKey(key)) return bindingValueText(bindings, *action);
    const SettingRow* row = findSettingRow(key);
    return row ? row->kind->write(*row, *this) : std::string();
}

bool Config::limits(const std::string& key, double& minimum, double& maximum) const {
    const SettingRow* row = findSettingRow(key);
    if (!row) return false;
    minimum = row->minimum;
    maximum = row->maximum;
    return true;
}

// Created on the first call; every caller shares this one instance.
Config& Config::getInstance() {
    static Config* instance = new Config();  // never destroyed: readers may run at exit
    return *instance;
}

// Table keys come first and binding keys after them, one per rebindable action in Action order;
// nearestKey compares them in this order.
std::vector<std::string> Config::keys() {
    std::vector<std::string> names;
    for (const SettingRow& row : settingRows()) names.emplace_back(row.key);
    for (int a = 0; a < Bindings::kRebindable; ++a) names.push_back(bindingKey(static_cast<Action>(a)));
    return names;
}

std::string Config::nearestKey(const std::string& unknown) {
    // Letter case is no real difference to a reader: compare without it first.
    const std::string lowered = lowerCase(unknown);
    std::string nearest;
    // A slip of a few letters, at most a third of what was written: anything further is
    // no misspelt key, and naming one would only puzzle the reader.
    const int farthest = static_cast<int>(std::clamp<size_t>(unknown.size() / 3, 1, 3));
    // Only a distance below best replaces the current choice, so the first key at the smallest
    // distance wins, and nothing within farthest leaves nearest empty.
    int best = farthest + 1;
    for (const std::string& key : keys()) {
        const int distance = levenshtein(lowered, lowerCase(key));
        if (distance < best) {
            best = distance;
            nearest = key;
        }
    }
    return nearest;
}

void Config::warn(const std::string& message) {
    ++warnings;
    mainLogger().warn("config: " + message);
}

// A newly built Config holds the table defaults; only its two window sides are copied over.
void Config::useDefaultWindow() {
    Config defaults;
    screen_width = defaults.screen_width;
    screen_height = defaults.screen_height;
}

// The window the file falls back to: the default's, or in the player's file the one the
// shipped file gave.
void Config::useFallbackWindow() {
    // Outside the player's file (the shipped file, or parseLine called directly) the default
    // window is used.
    if (!readingPlayersFile) return useDefaultWindow();
    screen_width = windowBefore[0];
    screen_height = windowBefore[1];
}

void Config::load(const std::string& path, bool playersFile) {
    spdlog::logger& log = mainLogger();
    std::ifstream file(utf8Path(path));
    // A file that cannot be opened changes nothing: the warning count and window from before stay
    // as they were.
    if (!file.is_open()) {
        log.error("couldn't open " + path + " config file");
        return;
    }
    warnings = 0;
    widthRefused = heightRefused = false;
    readingPlayersFile = playersFile;
    // Recorded before any line is read, so while the player's file is read this holds the window
    // the shipped file left.
    windowBefore[0] = screen_width;
    windowBefore[1] = screen_height;
    std::string line;
    while (std::getline(file, line)) {
        log.info(line);
        parseLine(line);
    }
    // A window keeps the default's shape: one usable side with one refused would be a strip.
    if (widthRefused || heightRefused) useFallbackWindow();
    // Cleared so that later direct parseLine calls start with no refused side and fall back to the
    // default window.
    widthRefused = heightRefused = false;
    readingPlayersFile = false;
    log.info("Config file " + path + " was read successfully. " +
             (warnings == 0 ? std::string("No warnings.")
                            : std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") + " above."));
}

// Example: with 4096 pixels a side, a 5120x1440 window is too large on the width alone and both
// sides go to the default; a window within the limit on both sides is left as it is and gives
// false.
bool Config::limitWindowSize(int32_t largestSide) {
    if (screen_width <= largestSide && screen_height <= largestSide) return false;
    const int32_t width = screen_width, height = screen_height;
    useDefaultWindow();
    warn("a window of " + std::to_string(width) + "x" + std::to_string(height) +
         " is larger than this graphics driver's largest picture (" + std::to_string(largestSide) + " pixels a side); using " +
         std::to_string(screen_width) + "x" + std::to_string(screen_height));
    return true;
}

void Config::parseLine(std::string line) {
    // Only a '#' in the first column is caught here; an indented one is caught after trimming.
    if (!line.empty() && line[0] == '#') return;
    std::string key, value;
    size_t eq = line.find('=');
    // A line without '=' uses its whole text as both key and value, so a bare word is looked up as
    // a key whose value is that same word.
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
        warn("= \"" + shortSettingText(value) + "\": no setting named before \"=\"");
        return;
    }

    // A key with the binding prefix never reaches the settings table; the binding reader decides
    // whether it is valid.
    if (key.rfind(kBindingKeyPrefix, 0) == 0) return readBindingLine(key, value);
    const SettingRow* row = findSettingRow(key);
    if (!row) {
        // Beyond a few dozen letters it is no misspelt key, and the comparison would cost.
        constexpr size_t kLongestSuggestible = 64;
        const std::string nearest = key.size() <= kLongestSuggestible ? nearestKey(key) : std::string();
        warn(shortSettingText(key) + ": no such setting" + (nearest.empty() ? std::string() : " — did you mean " + nearest + "?"));
        return;
    }
    const SettingReading reading =
        row->kind->read(*row, value, readingPlayersFile ? SettingsLayer::Player : SettingsLayer::Shipped, *this);
    // Only window rows record a refusal. A reading marked kept leaves the flag as it was;
    // otherwise the latest line for that side sets the flag or clears it.
    if (row->outside == Outside::Window && !reading.kept) {
        // Any window row that is not the width is taken to be the height.
        bool& refused = row->field == SettingField(&SettingValues::screen_width) ? widthRefused : heightRefused;
        refused = reading.outOfRange;
    }
    if (reading.problem.empty()) return;
    const std::string written = row->key + std::string(" = \"") + shortSettingText(value) + "\"" + reading.problem;
    if (row->outside == Outside::Window && reading.outOfRange) {
        // The other side falls back too, so the window keeps the default's shape.
        useFallbackWindow();
        warn(written + (readingPlayersFile ? "; keeping the window " : "; using the default window ") +
             std::to_string(screen_width) + "x" + std::to_string(screen_height));
        return;
    }
    warn(written);
}

void Config::readBindingLine(const std::string& key, const std::string& value) {
    const std::string problem = applyBindingLine(bindings, key, value);
    if (problem.empty()) return;
    const std::optional<Action> action = actionOfBindingKey(key);
    // No suggestion is made when the key already names an action or is longer than 64 letters.
    const std::string nearest = action || key.size() > 64 ? std::string() : nearestKey(key);
    warn(shortSettingText(key) + " = \"" + shortSettingText(value) + "\"" + problem +
         (action ? "; keeping " + bindingValueText(bindings, *action) : std::string()) +
         (nearest.empty() ? std::string() : " — did you mean " + nearest + "?"));
}
