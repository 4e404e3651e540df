// GL timer queries around the passes of every measured frame. All queries of a
// run are made up front and read once at the end, so reading never stalls a frame.
// Used by the frame benchmark.
#pragma once
#include <cstdint>
#include <vector>

class GpuTimers {
public:
    // slots: timed sections per frame; frames: how many frames will be measured.
    GpuTimers(int slots, int frames);

    void begin(int slot);  // GL_TIME_ELAPSED starts; sections must not nest
    void end();
    void nextFrame();      // the following begin/end pairs belong to the next frame

    // Milliseconds of one slot for every frame that measured it (waits for the GL).
    std::vector<double> millisecondsOf(int slot) const;

private:
    int slots;
    int frames;
    int frame = 0;
    std::vector<uint32_t> queries;  // frame-major
    std::vector<bool> used;
};
