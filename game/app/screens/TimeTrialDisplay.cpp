#include "app/screens/TimeTrialDisplay.h"

#include <algorithm>
#include <cmath>

#include "app/screens/OverlayText.h"
#include "core/Config.h"
#include "render/ScreenOverlay.h"

namespace {
const glm::vec4 kTimerColour(1.0f, 1.0f, 1.0f, 0.85f);
const glm::vec4 kGoalTimeColour(1.0f, 1.0f, 1.0f, 1.0f);
const glm::vec4 kGoalNoteColour(0.85f, 0.85f, 0.85f, 1.0f);

glm::vec4 medalColour(Medal medal) {
    switch (medal) {
        case Medal::Gold: return {1.0f, 0.84f, 0.25f, 1.0f};
        case Medal::Silver: return {0.82f, 0.85f, 0.9f, 1.0f};
        case Medal::Bronze: return {0.85f, 0.55f, 0.3f, 1.0f};
        case Medal::None: break;
    }
    return kGoalNoteColour;
}

std::string capitalised(const char* word) {
    std::string text = word;
    if (!text.empty()) text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// The running time in the top right corner, from the player's first move (before it nothing
// is timed, and the start's title and hints have the screen to themselves),, clear of the title (centred) and the hints (below the middle).
void drawCornerTimer(ScreenOverlay& overlay, const TimeTrialView& view) {
    const std::string text = runTimeText(view.seconds);
    // Two thirds of an overlay line: small, but read at 640x360 as well (16 pixels there).
    const float size = std::max(12.0f, std::round(overlayTextSize(text, overlay) * 2.0f / 3.0f));
    const float margin = 0.5f * size;
    // A fixed width from a string of the widest digits: the text does not shake as digits change.
    const float width = overlay.textWidth(std::string(text.size(), '0'), size);
    overlay.drawTextCentred(text, static_cast<float>(overlay.width) - margin - 0.5f * width, margin, size, kTimerColour);
}

void drawGoalLines(ScreenOverlay& overlay, const TimeTrialView& view, float shown) {
    const float height = static_cast<float>(overlay.height);
    const float centreX = 0.5f * static_cast<float>(overlay.width);
    // "Goal reached!" stands just above the middle; the lines go under it.
    const std::string time = goalTimeLine(view);
    const float size = overlayTextSize(time, overlay);
    float top = 0.5f * height + 1.0f * size;
    const auto line = [&](const std::string& text, float textSize, glm::vec4 colour) {
        if (text.empty()) return;
        colour.a *= shown;
        overlay.drawTextCentred(text, centreX, top, std::min(textSize, overlayTextSize(text, overlay)), colour);
        top += 1.35f * textSize;
    };
    line(time, size, kGoalTimeColour);
    line(goalBestLine(view), 0.8f * size, kGoalNoteColour);
    line(goalMedalLine(view), 0.8f * size, medalColour(medalFor(view.seconds, view.medals)));
}
}  // namespace

TimeTrialView& timeTrialView() {
    static TimeTrialView view;
    return view;
}

std::string goalTimeLine(const TimeTrialView& view) { return "Time " + runTimeText(view.seconds); }

std::string goalBestLine(const TimeTrialView& view) {
    if (view.assisted) return kAssistedText;
    if (view.newBest) {
        if (!view.bestBefore) return kNewBestText;
        return std::string(kNewBestText) + " (was " + runTimeText(*view.bestBefore) + ")";
    }
    return view.bestBefore ? "Best " + runTimeText(*view.bestBefore) : std::string();
}

std::string goalMedalLine(const TimeTrialView& view) {
    if (!view.medals) return {};
    const Medal medal = medalFor(view.seconds, view.medals);
    if (medal == Medal::None) return "No medal (bronze " + runTimeText(view.medals->bronze) + ")";
    return capitalised(medalName(medal)) + " medal";
}

std::string levelTimesLine(const std::optional<double>& best, const std::optional<MedalTimes>& medals) {
    std::string text = "Best " + (best ? runTimeText(*best) : std::string("\u2014"));
    if (best && medals && medalFor(*best, medals) != Medal::None) text += " (" + std::string(medalName(medalFor(*best, medals))) + ")";
    if (medals)
        text += "   gold " + runTimeText(medals->gold) + "  silver " + runTimeText(medals->silver) + "  bronze " +
                runTimeText(medals->bronze);
    return text;
}

void drawTimeTrial(ScreenOverlay& overlay, float goalShown) {
    const TimeTrialView& view = timeTrialView();
    if (!view.active) return;
    if (view.finished && goalShown > 0.0f)
        drawGoalLines(overlay, view, std::clamp(goalShown, 0.0f, 1.0f));
    else if (view.started && !view.finished && Config::getInstance().show_timer)
        drawCornerTimer(overlay, view);
}
