#include "render/MipmapChain.h"

#include <GL/glew.h>

#include <algorithm>
#include <vector>

namespace {

// One level down: each texel is the rounded mean of the (up to) 2 x 2 texels it covers.
// An odd edge repeats its last row or column, which is what a box filter clamped to the
// image sees there.
void halve(const unsigned char* source, int width, int height, unsigned char* target, int targetWidth,
           int targetHeight) {
    for (int y = 0; y < targetHeight; ++y) {
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        const unsigned char* row0 = source + static_cast<size_t>(y0) * width * 4;
        const unsigned char* row1 = source + static_cast<size_t>(y1) * width * 4;
        unsigned char* out = target + static_cast<size_t>(y) * targetWidth * 4;
        for (int x = 0; x < targetWidth; ++x) {
            const int x0 = std::min(2 * x, width - 1) * 4, x1 = std::min(2 * x + 1, width - 1) * 4;
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] =
                    static_cast<unsigned char>((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) >> 2);
        }
    }
}

}  // namespace

// The GL driver here renders glGenerateMipmap as a blit, and building that blit's program
// with LLVM cost more at start-up than decoding every image of a level. A 2 x 2 mean on
// the CPU gives the same levels (within rounding) for a fraction of a millisecond.
void uploadWithMipmapChain(const unsigned char* pixels, int width, int height) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    std::vector<unsigned char> previous, next;
    const unsigned char* source = pixels;
    for (int level = 1; width > 1 || height > 1; ++level) {
        const int nextWidth = std::max(1, width / 2), nextHeight = std::max(1, height / 2);
        next.resize(static_cast<size_t>(nextWidth) * nextHeight * 4);
        halve(source, width, height, next.data(), nextWidth, nextHeight);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, nextWidth, nextHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        previous.swap(next);
        source = previous.data();
        width = nextWidth;
        height = nextHeight;
    }
}
