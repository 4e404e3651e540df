/*
 * Reads a framebuffer back as tightly packed 8-bit RGB with rows flipped top to bottom, and
 * compares two such pictures channel by channel.
 */
#include "ImageCompare.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdlib>

#include "render/FramePipeline.h"
#include "render/RenderTargets.h"

namespace {

std::vector<uint8_t> readPixels(unsigned framebuffer, GLenum buffer, int w, int h) {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 3), topDown(bottomUp.size());
    // Waits for all queued drawing first, so the read sees the finished picture.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(buffer);
    // Alignment 1 keeps rows exactly w*3 bytes: a width of 5 gives 15 bytes rather than 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(w) * 3;
    // GL returns the bottom row first; copying row h-1-y to row y puts the top row first.
    for (int y = 0; y < h; ++y) std::copy_n(&bottomUp[(h - 1 - y) * row], row, &topDown[y * row]);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return topDown;
}

}  // namespace

std::vector<uint8_t> readWindowPixels(int w, int h) { return readPixels(0, GL_BACK, w, h); }

std::vector<uint8_t> readFramebufferPixels(unsigned framebuffer, int w, int h) {
    return readPixels(framebuffer, GL_COLOR_ATTACHMENT0, w, h);
}

ComposedPicture readComposedPicture() {
    const RenderTargets& t = renderTargets;
    // At render scale 1 the composition went straight to the window. Otherwise it went to the
    // lower-left viewport of the scene target.
    if (!sceneIsScaled()) return {t.width, t.height, readWindowPixels(t.width, t.height)};
    return {t.viewportWidth, t.viewportHeight,
            readFramebufferPixels(t.sceneFramebuffer, t.viewportWidth, t.viewportHeight)};
}

ImageDifference difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    ImageDifference d;
    double sum = 0;
    size_t over = 0;
    // Steps one pixel at a time and stops at the end of the shorter vector.
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int delta = std::abs(int(a[i + c]) - int(b[i + c]));
            sum += delta;
            worst = std::max(worst, delta);
        }
        d.maxAbs = std::max(d.maxAbs, worst);
        // A pixel counts as over 8 when its worst channel differs by more than 8.
        if (worst > 8) ++over;
    }
    if (!a.empty()) {
        // The mean is per channel: the sum divided by the byte count of a, which is three per
        // pixel.
        d.meanAbs = sum / a.size();
        d.fractionOver8 = static_cast<double>(over) / (a.size() / 3);
    }
    return d;
}
