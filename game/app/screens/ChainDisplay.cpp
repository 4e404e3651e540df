/*
 * Builds the chain result lines once in a file-level list and hands them to the pause screen and
 * the overlay. showChain replaces the list and logs it joined on one line, and chainLines and
 * chainSumsLine read it. drawChain draws the lines centred and fades them out over the level's
 * first seconds.
 */
#include "app/screens/ChainDisplay.h"

#include <algorithm>
#include <cmath>

#include "app/screens/OverlayText.h"
#include "core/Logging.h"
#include "core/RunTime.h"
#include "render/ScreenOverlay.h"

namespace {
// Long enough to read four lines after the sandbox's title, short enough not to stay in the way.
constexpr float kShownSeconds = 12.0f;
constexpr float kFadeSeconds = 1.5f;
const glm::vec4 kColour(1.0f, 0.95f, 0.8f, 1.0f);

// Empty until showChain runs; after that its last two entries are the run's sum and the best sum.
std::vector<std::string> shownLines;
}  // namespace

void showChain(const ChainRun& run, const std::optional<double>& bestSum) {
    shownLines.clear();
    double sum = 0.0;
    for (int level = 1; level <= kChainLevels; ++level) {
        // run.seconds holds one time per level, level 1 at index 0.
        sum += run.seconds[level - 1];
        shownLines.push_back("Level " + std::to_string(level) + "   " + runTimeText(run.seconds[level - 1]));
    }
    shownLines.push_back("Levels 1 to " + std::to_string(kChainLevels) + "   " + runTimeText(sum) + (run.assisted ? " (assisted)" : ""));
    shownLines.push_back(bestSum ? "Sum of your best times   " + runTimeText(*bestSum)
                            : std::string("Sum of your best times   \u2014"));
    std::string joined;
    for (const std::string& line : shownLines) joined += (joined.empty() ? "" : "; ") + line;
    mainLogger().info("chain of levels 1 to {} played: {}", kChainLevels, joined);
}

const std::vector<std::string>& chainLines() { return shownLines; }

std::string chainSumsLine() { return shownLines.size() < 2 ? std::string() : shownLines[shownLines.size() - 2] + "   " + shownLines.back(); }

void drawChain(ScreenOverlay& overlay, float levelSeconds) {
    if (shownLines.empty() || levelSeconds >= kShownSeconds) return;
    // Full until 10.5 s, then falling linearly to zero at 12 s: at 11.25 s alpha = 1 - 0.75 / 1.5
    // = 0.5.
    const float alpha = 1.0f - std::clamp((levelSeconds - (kShownSeconds - kFadeSeconds)) / kFadeSeconds, 0.0f, 1.0f);
    const float height = static_cast<float>(overlay.height);
    // Smaller than a title line, sized by the longest line so that all fit the window's width.
    const std::string& longest = *std::max_element(shownLines.begin(), shownLines.end(), [](const auto& a, const auto& b) {
        return a.size() < b.size();
    });
    const float size = std::round(0.7f * overlayTextSize(longest, overlay));
    float top = 0.3f * height;
    for (size_t i = 0; i < shownLines.size(); ++i) {
        glm::vec4 colour = kColour;
        // The last line, the best sum, is drawn at 80 percent of that alpha.
        colour.a = alpha * (i + 1 < shownLines.size() ? 1.0f : 0.8f);
        overlay.drawTextCentred(shownLines[i], 0.5f * static_cast<float>(overlay.width), top, size, colour);
        top += 1.35f * size;
    }
}
