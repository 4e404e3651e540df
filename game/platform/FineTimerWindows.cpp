// Windows: timeBeginPeriod with the finest tick the system offers (at least 1 ms), and
// the matching timeEndPeriod with the same value, as the call's documentation demands.
// Since Windows 10 2004 the tick is the calling process's own; since Windows 11 it is not
// kept while the window is hidden or minimised, where a coarse tick costs nothing.
#include "platform/FineTimer.h"

#include <algorithm>

#include <windows.h>
#include <mmsystem.h>

namespace platform {

FineTimer::FineTimer() {
    TIMECAPS caps;
    if (timeGetDevCaps(&caps, sizeof caps) != MMSYSERR_NOERROR) return;
    const unsigned wanted = std::max(1u, static_cast<unsigned>(caps.wPeriodMin));
    if (timeBeginPeriod(wanted) == TIMERR_NOERROR) period = wanted;
}

FineTimer::~FineTimer() {
    if (period != 0) timeEndPeriod(period);
}

}  // namespace platform
