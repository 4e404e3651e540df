// The frame clock as the level sees it: the time a pause lasted is taken out, so the
// first frame after a pause is as long as the last frame played before it, and
// nothing that counts time (the frame statistics, render_scale = auto, the behaviours,
// the physics step) sees the pause at all. Pure logic; the frame loop owns one.
#pragma once

class PausedTime {
public:
    // clock: this frame's clock reading in seconds; pausedNow: the level is paused as the
    // frame begins (so the time since the previous frame was spent paused).
    double levelClock(double clock, bool pausedNow);
    // Seconds left out so far.
    double total() const { return pausedTotal; }

private:
    double pausedTotal = 0.0;
    double lastClock = 0.0;
    // The frame before the resume showed the menu, and may have been long (a minimised
    // window, a stalled system): the level's first frame back lasts as long as its last
    // frame played instead. Before any frame was played, a sixtieth.
    double lastPlayedStep = 1.0 / 60.0;
    bool wasPaused = false;
    bool started = false;
};
