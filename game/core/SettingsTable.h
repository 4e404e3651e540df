// The settings table: one row per setting of "config.ini", each naming the kind of value
// it holds. A kind reads the file's text into the values and writes the value back as the
// file writes it, so the file, its warnings, the settings screen's values and the player's
// saved lines all come from the rows. Config (Config.cpp) is the only reader of the table.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/SettingValues.h"

// The field a row fills.
using SettingField = std::variant<int32_t SettingValues::*, float SettingValues::*, bool SettingValues::*>;

// What happens to a number outside the usable range.
enum class Outside {
    UseDefault,  // warning, and the default (in the player's file: the shipped value stays)
    Clamp,       // warning, and the nearest limit
    Window,      // warning, and both window sides fall back together
};

struct SettingRow;

// One line's value as a kind read it.
struct SettingReading {
    std::string problem;      // the warning's words after `key = "value"`; empty when read as written
    bool outOfRange = false;  // a number was read but lies outside the usable range
    bool kept = false;        // the value could not be read: the current one stays
};

// How the player's file differs from the shipped one: a value that cannot be read at all
// keeps what the shipped file (or the default) gave, and says so.
enum class SettingsLayer { Shipped, Player };

struct SettingKind {
    SettingReading (*read)(const SettingRow& row, const std::string& value, SettingsLayer layer, SettingValues& config);
    std::string (*write)(const SettingRow& row, const SettingValues& config);
};

struct SettingRow {
    const char* key;
    const SettingKind* kind;
    SettingField field;
    double defaultValue;  // flags: 0 or 1
    double minimum = -1e300, maximum = 1e300;
    Outside outside = Outside::UseDefault;
};

// Every row, in the file's order.
const std::vector<SettingRow>& settingRows();
// The row of `key`, or nullptr.
const SettingRow* findSettingRow(const std::string& key);

// Numbers as the file and the warnings write them ("0.15", "60").
std::string settingNumberText(double value);
// Keys and values from the file end up in log lines: kept short.
std::string shortSettingText(const std::string& text);
