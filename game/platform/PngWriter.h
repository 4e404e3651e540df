// Writes 8-bit RGB or RGBA pixels as a PNG file (screenshots of the test driver).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Rows top to bottom, channels 3 or 4. Returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels);
