/*
 * Subtracts the time spent paused from the frame clock, giving the first frame after a pause the
 * last played frame's length.
 */
#include "app/run/PausedTime.h"

double PausedTime::levelClock(double clock, bool pausedNow) {
    if (started) {
        const double step = clock - lastClock;
        if (pausedNow)
            pausedTotal += step;
        else if (wasPaused)
            pausedTotal += step - lastPlayedStep;
        else
            lastPlayedStep = step;
    }
    lastClock = clock;
    wasPaused = pausedNow;
    started = true;
    return clock - pausedTotal;
}
