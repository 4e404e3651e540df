/*
 * Loads both images as 8-bit RGB and averages the absolute difference over every channel byte, so
 * identical images give 0. A failed load or a size mismatch returns the maximum, 255.
 */
#include "support/ImageCompare.h"

#include <cstdlib>

#include <SOIL/SOIL.h>

double meanImageDifference(const std::string& pathA, const std::string& pathB) {
    int wa = 0, ha = 0, ca = 0, wb = 0, hb = 0, cb = 0;
    unsigned char* a = SOIL_load_image(pathA.c_str(), &wa, &ha, &ca, SOIL_LOAD_RGB);
    unsigned char* b = SOIL_load_image(pathB.c_str(), &wb, &hb, &cb, SOIL_LOAD_RGB);
    double difference = 255.0;
    if (a && b && wa == wb && ha == hb) {
        double sum = 0.0;
        // For example, two 2x1 images give n = 6 bytes; differences summing to 12 give 2.0.
        const size_t n = static_cast<size_t>(wa) * ha * 3;
        for (size_t i = 0; i < n; ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        difference = sum / static_cast<double>(n);
    }
    SOIL_free_image_data(a);
    SOIL_free_image_data(b);
    return difference;
}
