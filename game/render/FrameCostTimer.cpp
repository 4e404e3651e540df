#include "render/FrameCostTimer.h"

void FrameCostTimer::beginFrame() {
    drawingStarted = std::chrono::steady_clock::now();
    if (!queriesUsable) return;
    if (!created) {
        glGenQueries(kInFlight, queries);
        created = true;
        if (queries[0] == 0) {
            queriesUsable = false;
            return;
        }
    }
    readFinishedQueries();
    if (!queriesUsable || waiting[next]) return;  // the card is four frames behind: this frame goes unmeasured
    glBeginQuery(GL_TIME_ELAPSED, queries[next]);
}

void FrameCostTimer::endFrame() {
    const double cpuSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - drawingStarted).count();
    if (!queriesUsable) {
        latest = cpuSeconds;
        return;
    }
    if (waiting[next]) return;
    glEndQuery(GL_TIME_ELAPSED);
    waiting[next] = true;
    next = (next + 1) % kInFlight;
}

void FrameCostTimer::readFinishedQueries() {
    // Oldest first, so that the latest figure is the newest frame's.
    for (int i = 0; i < kInFlight; ++i) {
        const int slot = (next + i) % kInFlight;
        if (!waiting[slot]) continue;
        GLint available = 0;
        glGetQueryObjectiv(queries[slot], GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available) break;
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(queries[slot], GL_QUERY_RESULT, &nanoseconds);
        waiting[slot] = false;
        // A driver that counts nothing: from now on the CPU time stands in.
        if (nanoseconds == 0) {
            queriesUsable = false;
            return;
        }
        latest = static_cast<double>(nanoseconds) * 1e-9;
    }
}
