/*
 * Derives the font size of overlay lines from text_size and the window, shrinking any line wider
 * than nine tenths of the window.
 */
#include "app/screens/OverlayText.h"

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "render/ScreenOverlay.h"

float textScale() {
    return static_cast<float>(std::clamp(Config::getInstance().text_size, 100, 200)) / 100.0f;
}

float overlayTextSize(const std::string& text, ScreenOverlay& overlay) {
    float size = std::max(8.0f, std::round(textScale() * static_cast<float>(overlay.height) / 15.0f));
    const float width = overlay.textWidth(text, size);
    // Example: 1080 high, text 1800 wide in a 1920 window: 72 becomes floor(72 × 1728 / 1800) =
    // 69.
    if (width > 0.9f * static_cast<float>(overlay.width))
        size = std::max(8.0f, std::floor(size * 0.9f * static_cast<float>(overlay.width) / width));
    return size;
}
