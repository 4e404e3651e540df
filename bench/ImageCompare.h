// Reading the window back and comparing two pictures, for the program trials of
// the frame benchmark: a shader change must leave the picture as it was.
#pragma once
#include <cstdint>
#include <vector>

struct ImageDifference {
    double meanAbs = 0;        // mean absolute difference per channel, 0..255
    int maxAbs = 0;
    double fractionOver8 = 0;  // pixels with any channel off by more than 8
};

// The window's back buffer as 8-bit RGB, rows top to bottom (waits for the GL).
std::vector<uint8_t> readWindowPixels(int width, int height);
// The lower-left width x height of a framebuffer's first colour attachment, the same way.
std::vector<uint8_t> readFramebufferPixels(unsigned framebuffer, int width, int height);
// What the composition wrote, as 8-bit RGB rows top to bottom: the window at render
// scale 1, below it the drawn part of the scene target (the upscale has not run yet).
struct ComposedPicture {
    int width, height;
    std::vector<uint8_t> pixels;
};
ComposedPicture readComposedPicture();
// Both pictures must have the same size.
ImageDifference difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
