// What drawing a frame costs, for render_scale = auto. With vertical sync the frame
// time comes in whole display periods and says more about the display's rhythm than
// about the picture; the cost is measured instead: a GL timer query around the frame's
// passes, read a couple of frames later so that nothing waits for the graphics card.
// Where the queries give nothing usable (none, or a result of 0), the CPU time of the
// frame's drawing up to the swap stands in.
#pragma once
#include <chrono>

#include <GL/glew.h>

class FrameCostTimer {
public:
    // Around the frame's drawing: begin before the first pass, end after the last one
    // (before the swap). Needs the GL context.
    void beginFrame();
    void endFrame();
    // The cost of the latest frame measured, in seconds; negative before the first.
    double latestSeconds() const { return latest; }
    // True while the GL queries give the figures (false: the CPU time does).
    bool measuresTheCard() const { return queriesUsable; }

private:
    static constexpr int kInFlight = 4;  // frames between a query and its reading, at most
    GLuint queries[kInFlight] = {};
    bool waiting[kInFlight] = {};
    int next = 0;
    bool created = false;
    bool queriesUsable = true;
    std::chrono::steady_clock::time_point drawingStarted;
    double latest = -1.0;

    void readFinishedQueries();
};
