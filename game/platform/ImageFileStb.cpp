// The Windows build has no SOIL; stb_image decodes the same files to the same
// pixels (tests/image_file_test.cpp compares every shipped texture).
#include "platform/ImageFile.h"

// Private to this file, so the decoder cannot clash with another copy linked in.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_LINEAR
// The file name is the game's UTF-8 text: opened with the wide call on Windows.
#define STBI_WINDOWS_UTF8
#include <stb/stb_image.h>

ImagePixels loadImageRgba(const std::string& path) {
    ImagePixels image;
    unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &image.channels, STBI_rgb_alpha);
    if (pixels && image.width > 0 && image.height > 0) {
        image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    } else {
        image.width = image.height = 0;
        image.error = stbi_failure_reason() ? stbi_failure_reason() : "unknown error";
    }
    if (pixels) stbi_image_free(pixels);
    return image;
}
