/*
 * Rewrites a settings text while keeping its layout. The text is split at LF into lines, and each
 * line keeps any trailing '\r'. For each key, the last line that settingKeyOfLine maps to it is
 * replaced, or an appended line is queued. The lines are then joined with one line end taken from
 * the text.
 */
#include "core/SettingsText.h"

#include "core/Config.h"

std::string settingKeyOfLine(std::string line) {
    if (!line.empty() && line[0] == '#') return {};
    // Without '=' the whole line is the key, so a bare word like "fullscreen" counts as setting
    // "fullscreen".
    std::string key = line.substr(0, line.find('='));
    trimRight(key);
    trimLeft(key);
    // After trimming, an indented comment such as "  # a = 1" starts with '#' and sets no key.
    if (key.empty() || key[0] == '#') return {};
    return key;
}

std::string withSettings(const std::string& text, const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // CR-LF is judged from the first line alone: "a=1\r\nb=2\n" gives "\r\n" for every line
    // written.
    const bool crlf = !lines.empty() && !lines.front().empty() && lines.front().back() == '\r';
    const std::string lineEnd = crlf ? "\r\n" : "\n";

    std::vector<std::string> appended;
    for (const auto& [key, value] : values) {
        const std::string line = key + " = " + value;
        bool replaced = false;
        // Going from the end finds the last setting line, the one a reader obeys; earlier
        // duplicates stay as written.
        for (size_t i = lines.size(); i-- > 0;) {
            if (settingKeyOfLine(lines[i]) != key) continue;
            lines[i] = line + (crlf ? "\r" : "");
            replaced = true;
            break;
        }
        if (!replaced) appended.push_back(line);
    }

    std::string result;
    for (const std::string& line : lines) {
        std::string plain = line;
        // Each line's own '\r' is dropped and the chosen end added, so mixed endings come out
        // uniform.
        if (!plain.empty() && plain.back() == '\r') plain.pop_back();
        result += plain + lineEnd;
    }
    // A file whose last line had no line end keeps it that way unless lines follow.
    if (!text.empty() && text.back() != '\n' && appended.empty()) result.erase(result.size() - lineEnd.size());
    // Empty text gives no lines, LF ends and just the appended lines.
    for (const std::string& line : appended) result += line + lineEnd;
    return result;
}
