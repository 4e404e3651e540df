// How a level's time reads and what it earns: the time as the player reads it
// ("1:05.37"), the three medal times a level file may give, and the medal a time
// reaches. The level timer (app/run/LevelTimer.h) counts the time; the screens show it.
#pragma once
#include <optional>
#include <string>

// Seconds of world time, from the level's <times> element: each a time to beat (a time
// equal to it still earns the medal). gold < silver < bronze, all above 0.
struct MedalTimes {
    float gold = 0.0f;
    float silver = 0.0f;
    float bronze = 0.0f;
};

enum class Medal { None, Bronze, Silver, Gold };

// "m:ss.cc": minutes without a leading zero, hundredths cut (not rounded: 59.999 s is
// not yet a minute). Negative or not finite gives "0:00.00".
std::string runTimeText(double seconds);

// The best medal `seconds` earns; None without medal times.
Medal medalFor(double seconds, const std::optional<MedalTimes>& times);

// "gold", "silver", "bronze", or "" for None.
const char* medalName(Medal medal);

// Why a set of medal times cannot be used, or nullptr when it can.
const char* medalTimesProblem(const MedalTimes& times);
