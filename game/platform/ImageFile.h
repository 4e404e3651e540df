// Reads an image file as 8-bit RGBA pixels, rows from the top, whatever the
// file's own channel count (shipped textures are PNG files).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ImagePixels {
    int width = 0;
    int height = 0;
    int channels = 0;  // the file's own channel count, 1 to 4
    std::vector<uint8_t> rgba;
    std::string error;  // why nothing could be read; empty on success

    bool loaded() const { return width > 0 && height > 0 && !rgba.empty(); }
};

ImagePixels loadImageRgba(const std::string& path);
