// What the player reads of the level's time: a small timer in a corner from the first move
// and, once the ball has hit the goal, the run's time, the best before it and the
// medal, over the goal's fade. The level run fills timeTrialView() every frame; the
// finishing passes draw it with the game's overlay text.
#pragma once
#include <optional>
#include <string>

#include "core/RunTime.h"

class ScreenOverlay;

struct TimeTrialView {
    bool active = false;      // a level run fills this view (tools and benchmarks leave it off)
    bool started = false;     // the player has moved: the timer runs or has stopped
    bool finished = false;    // the ball hit the goal
    double seconds = 0.0;
    std::optional<double> bestBefore;  // the best kept before this run
    std::optional<MedalTimes> medals;
    bool newBest = false;     // this run's time was kept as the best
    bool assisted = false;    // played with an assist: timed, never kept
};

TimeTrialView& timeTrialView();

inline constexpr const char* kAssistedText = "assisted \u2014 not kept as a best";
inline constexpr const char* kNewBestText = "new best";

// The lines shown at the goal, top to bottom: "Time 0:42.31", "Best 0:43.00" (or
// "new best", or the assisted note), "Gold medal"; empty lines are left out.
std::string goalTimeLine(const TimeTrialView& view);
std::string goalBestLine(const TimeTrialView& view);
std::string goalMedalLine(const TimeTrialView& view);
// The pause screen's line about the level: its best and its medal times.
std::string levelTimesLine(const std::optional<double>& best, const std::optional<MedalTimes>& medals);

// The corner timer (while playing, when show_timer is on) or the goal's lines, whose
// opacity follows `goalShown` (0..1; they come in with the flare and stay on the black).
void drawTimeTrial(ScreenOverlay& overlay, float goalShown);
