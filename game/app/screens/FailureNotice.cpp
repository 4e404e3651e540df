/*
 * Keeps one notice's lines in file-level state and draws them as a dark band near the bottom of
 * the overlay until kFailureNoticeSeconds have passed since the first frame that drew it.
 * showFailureNotice replaces the lines and resets the start time. drawFailureNotice starts the
 * clock on its first call, clears the lines once the time is up, and otherwise lays out and draws
 * them. failureNoticeShown reports whether any lines remain.
 */
#include "app/screens/FailureNotice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/glm.hpp>

#include "app/screens/OverlayText.h"
#include "render/ScreenOverlay.h"

namespace {
std::vector<std::string> noticeLines;
double firstDrawn = -1.0;  // clock of the first frame that showed it; -1 before that
}  // namespace

void showFailureNotice(std::vector<std::string> lines) {
    noticeLines = std::move(lines);
    firstDrawn = -1.0;
}

bool failureNoticeShown() {
    return !noticeLines.empty();
}

void drawFailureNotice(ScreenOverlay& overlay, double clock) {
    if (noticeLines.empty()) return;
    // The clock starts at the first draw rather than at showFailureNotice, so frames that draw
    // nothing take none of the notice's seconds.
    if (firstDrawn < 0.0) firstDrawn = clock;
    // The frame that finds the time up draws nothing, so the picture changes on that frame.
    if (clock - firstDrawn >= kFailureNoticeSeconds) {
        noticeLines.clear();
        return;
    }
    const float width = static_cast<float>(overlay.width), height = static_cast<float>(overlay.height);
    // A path can be long: the lines shrink together until the longest fits.
    float size = std::max(10.0f, std::round(textScale() * height / 28.0f));
    float widest = 0.0f;
    for (const std::string& line : noticeLines) widest = std::max(widest, overlay.textWidth(line, size));
    // All lines share one scaled size, with a floor of 8: at size 20 in a 1000-pixel window with a
    // 1100-pixel widest line, floor(20 × 940 / 1100) gives 17.
    if (widest > 0.94f * width) size = std::max(8.0f, std::floor(size * 0.94f * width / widest));
    const float lineHeight = std::round(size * 1.3f);
    const float bottom = height - std::round(lineHeight * 0.8f);
    // Lines stack upwards from the bottom, so more lines push the band higher rather than past the
    // window's edge.
    const float top = bottom - lineHeight * static_cast<float>(noticeLines.size());
    // The band reaches 0.3 of a line above the first line and below the last.
    overlay.drawRectangle(glm::vec2(0.0f, top - lineHeight * 0.3f), glm::vec2(width, bottom + lineHeight * 0.3f),
                          glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
    for (size_t i = 0; i < noticeLines.size(); ++i)
        overlay.drawTextCentred(noticeLines[i], 0.5f * width, top + lineHeight * static_cast<float>(i), size,
                                glm::vec4(1.0f, 0.95f, 0.85f, 1.0f));
}
