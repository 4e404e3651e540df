/*
 * Allocates slots*frames GL timer queries up front and indexes them frame-major as
 * frame*slots+slot. begin and end do nothing once nextFrame has moved past the last frame. The
 * used flags mark queries that were actually started, so millisecondsOf skips slots a frame never
 * timed.
 */
#include "GpuTimers.h"

#include <GL/glew.h>

GpuTimers::GpuTimers(int slots, int frames)
    : slots(slots), frames(frames), queries(static_cast<size_t>(slots) * frames), used(queries.size(), false) {
    glGenQueries(static_cast<GLsizei>(queries.size()), queries.data());
}

void GpuTimers::begin(int slot) {
    if (frame >= frames) return;
    const size_t index = static_cast<size_t>(frame) * slots + slot;
    used[index] = true;
    glBeginQuery(GL_TIME_ELAPSED, queries[index]);
}

void GpuTimers::end() {
    if (frame < frames) glEndQuery(GL_TIME_ELAPSED);
}

void GpuTimers::nextFrame() { ++frame; }

std::vector<double> GpuTimers::millisecondsOf(int slot) const {
    std::vector<double> result;
    // The loop stops at the current frame, inclusive. Each read waits for its query result.
    for (int f = 0; f < frames && f < frame + 1; ++f) {
        const size_t index = static_cast<size_t>(f) * slots + slot;
        if (!used[index]) continue;
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(queries[index], GL_QUERY_RESULT, &nanoseconds);
        result.push_back(nanoseconds * 1e-6);
    }
    return result;
}
