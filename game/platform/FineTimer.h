// The system's timer resolution while the frame cap waits. Windows wakes a sleeping
// thread on its timer tick, 15.6 ms by default: a cap of 60 fps then gives frames of
// 15.6 and 31.2 ms by turns. Holding one of these asks for a 1 ms tick for as long as
// it lives (Linux sleeps to the microsecond already: nothing to do there).
#pragma once

namespace platform {

class FineTimer {
public:
    FineTimer();
    ~FineTimer();
    FineTimer(const FineTimer&) = delete;
    FineTimer& operator=(const FineTimer&) = delete;

    // The tick asked for, in milliseconds; 0 when none was (Linux, or the system refused).
    unsigned periodMs() const { return period; }

private:
    unsigned period = 0;
};

}  // namespace platform
