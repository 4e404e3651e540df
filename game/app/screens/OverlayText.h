// The size of the lines the overlays write over the picture (title, goal, hints, the
// word after a fall), so that every one fits the window from 640x360 to 4K.
#pragma once
#include <string>

class ScreenOverlay;

// Font size in pixels of one overlay line: a fifteenth of the window height, smaller
// when the line would not fit. The frame benchmark draws its overlays with it too.
float overlayTextSize(const std::string& text, ScreenOverlay& overlay);

// The player's text size (text_size) as a factor, 1 to 2: every text on the screen is
// this much larger than the game's own size for the window.
float textScale();
