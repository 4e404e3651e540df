#include "core/RunTime.h"

#include <cmath>
#include <cstdio>

std::string runTimeText(double seconds) {
    // Hundredths are counted as integers so that the cut is exact at every digit.
    int hundredths = 0;
    if (std::isfinite(seconds) && seconds > 0.0) {
        // A tiny nudge: 2.35 s made of sixtieths is 2.349999.. in binary and reads 2.35.
        const double counted = std::floor(seconds * 100.0 + 1e-6);
        // Beyond 99 hours a time is not a run; it stops growing instead of overflowing.
        hundredths = counted > 3.6e7 ? 36000000 : static_cast<int>(counted);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

Medal medalFor(double seconds, const std::optional<MedalTimes>& times) {
    if (!times || !std::isfinite(seconds)) return Medal::None;
    if (seconds <= times->gold) return Medal::Gold;
    if (seconds <= times->silver) return Medal::Silver;
    if (seconds <= times->bronze) return Medal::Bronze;
    return Medal::None;
}

const char* medalName(Medal medal) {
    switch (medal) {
        case Medal::Gold: return "gold";
        case Medal::Silver: return "silver";
        case Medal::Bronze: return "bronze";
        case Medal::None: break;
    }
    return "";
}

const char* medalTimesProblem(const MedalTimes& times) {
    const float largest = 359999.0f;  // 99:59:59, what a time can show
    for (float t : {times.gold, times.silver, times.bronze})
        if (!(t > 0.0f && t <= largest)) return "medal times must be positive seconds";
    if (!(times.gold < times.silver && times.silver < times.bronze)) return "medal times must rise: gold < silver < bronze";
    return nullptr;
}
