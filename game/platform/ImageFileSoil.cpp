/*
 * Decodes the file through SOIL into owned RGBA bytes and frees SOIL's buffer on every path; a
 * failure zeroes the size and keeps SOIL's reason.
 */
#include "platform/ImageFile.h"

#include <SOIL/SOIL.h>

ImagePixels loadImageRgba(const std::string& path) {
    ImagePixels image;
    unsigned char* pixels = SOIL_load_image(path.c_str(), &image.width, &image.height, &image.channels, SOIL_LOAD_RGBA);
    if (pixels && image.width > 0 && image.height > 0) {
        image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    } else {
        image.width = image.height = 0;
        image.error = SOIL_last_result();
    }
    if (pixels) SOIL_free_image_data(pixels);
    return image;
}
