// The game's settings: read at start-up from the shipped "config.ini" and then from the
// player's own (app/run/PlayerSettings.h). Every subsystem reads the singleton directly.
// While the game runs the settings screen and Alt+Enter change values (and save them to
// the player's file), F2 flips the frame statistics (in memory only), and the window's
// size may fall back to what the driver can draw. Each setting is one row of the
// settings table (SettingsTable.cpp: key, kind of value, default, usable range); a
// mistake in a file is logged as a warning and never stops the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/SettingValues.h"

void trimLeft(std::string& text);
void trimRight(std::string& text);

// The values themselves live in SettingValues (SettingValues.h), which the settings table fills.
class Config : public SettingValues {
public:
    static Config& getInstance();

    void load(const std::string& path, bool playersFile = false);
    void parseLine(std::string line);
    // Once the GL context tells the largest texture it can make: a window larger than
    // that falls back, with a warning, to the default size. True when it changed.
    bool limitWindowSize(int32_t largestSide);
    // Back to the defaults; for tests that reuse the singleton.
    void resetToDefaults() { *this = Config(); }

    // Warnings logged by the last load (or parseLine calls since).
    int warningCount() const { return warnings; }
    // Every key of the table, in the table's order.
    static std::vector<std::string> keys();
    // A setting's current value as the file writes it ("auto" and "borderless" included),
    // and its usable range; empty text and false for a key that is not in the table.
    std::string valueText(const std::string& key) const;
    bool limits(const std::string& key, double& minimum, double& maximum) const;
    // The known key nearest to an unknown one (fewest letters added, removed, changed or swapped),
    // or empty when none is within a slip of a few letters (at most a third of the word).
    static std::string nearestKey(const std::string& unknown);

private:
    Config();
    void warn(const std::string& message);
    // A "bind_" line: the bindings change, or a warning says why they keep what they had.
    void readBindingLine(const std::string& key, const std::string& value);
    void useDefaultWindow();
    void useFallbackWindow();

    int warnings = 0;
    // Which side of the window was given an unusable size by the file; the last line
    // of a key decides, and after the file both sides fall back together.
    bool widthRefused = false, heightRefused = false;
    bool readingPlayersFile = false;
    int32_t windowBefore[2] = {0, 0};  // the window as the player's file began
};
