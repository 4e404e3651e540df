#include "world/HintBoard.h"

#include <algorithm>
#include <cmath>

void HintBoard::reset(std::vector<HintDescription> levelHints) {
    hints = std::move(levelHints);
    doneBits.assign(hints.size(), 0u);
    isDone.assign(hints.size(), false);
    for (std::size_t i = 0; i < hints.size(); ++i)
        if (const std::optional<PromptAction> action = promptActionFromName(hints[i].done)) doneBits[i] = bit(*action);
    shownIndex = -1;
    alpha = 0.0f;
}

int HintBoard::firstWaiting(const glm::vec3& player) const {
    for (std::size_t i = 0; i < hints.size(); ++i) {
        if (isDone[i]) continue;
        const glm::vec3 gap = glm::abs(player - hints[i].pos);
        if (gap.x <= 0.5f * hints[i].size.x && gap.y <= 0.5f * hints[i].size.y && gap.z <= 0.5f * hints[i].size.z)
            return static_cast<int>(i);
    }
    return -1;
}

void HintBoard::update(const glm::vec3& player, uint32_t actionsDone, float seconds) {
    // Done only when the player could read it: a press on the frame the box is entered does not count.
    if (shownIndex >= 0 && alpha > 0.0f && (doneBits[shownIndex] & actionsDone)) isDone[shownIndex] = true;
    const int wanted = firstWaiting(player);
    const float step = seconds / kHintFadeSeconds;
    // One hint at a time: the old one fades out before the next fades in.
    if (shownIndex != wanted) {
        alpha -= step;
        if (alpha <= 0.0f || shownIndex < 0) {
            alpha = 0.0f;
            shownIndex = wanted;
        }
    }
    if (shownIndex >= 0 && shownIndex == wanted) alpha = std::min(1.0f, alpha + step);
}
