/*
 * Keeps the notices shown during play: a hint board fed each frame with the player's position and
 * actions, and a timed fall message raised when the player's fall count changes. All state lives
 * in file-level variables, so startPlayerNotices has to run after a level loads and before the
 * first update; drawPlayerNotices only reads that state.
 */
#include "app/screens/PlayerNotices.h"

#include <algorithm>
#include <cmath>

#include "app/screens/OverlayText.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "core/Actions.h"
#include "core/ControlPrompts.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "render/ScreenOverlay.h"
#include "world/HintBoard.h"
#include "world/LevelPresentation.h"

namespace {

// One board and one fall state for the whole game, reset by startPlayerNotices for each level.
HintBoard board;
// The player's fall count at the last update; any other count marks a new fall.
uint32_t fallsSeen = 0;
float fallMessageLeft = 0.0f;  // seconds
bool fellToCheckpoint = false;
int32_t lastCursorX = 0, lastCursorY = 0;

// What the player did this frame, by the names hints use.
uint32_t actionsDone() {
    const Actions& actions = Actions::getInstance();
    const Input& input = Input::getInstance();
    uint32_t done = 0;
    const bool walked = actions.down(Action::WalkForward) || actions.down(Action::WalkBack) ||
                        actions.down(Action::WalkLeft) || actions.down(Action::WalkRight) ||
                        actions.walk != glm::vec2(0.0f);
    // A look counts when the cursor moved since the previous call or the look axis is off zero.
    const bool looked = (input.cursorReported && (input.cursorX != lastCursorX || input.cursorY != lastCursorY)) ||
                        actions.look != glm::vec2(0.0f);
    // Stored on every call, so each frame compares with the one before it.
    lastCursorX = input.cursorX;
    lastCursorY = input.cursorY;
    if (walked) done |= HintBoard::bit(PromptAction::Walk);
    if (looked) done |= HintBoard::bit(PromptAction::Look);
    if (actions.pressed(Action::Jump)) done |= HintBoard::bit(PromptAction::Jump);
    if (actions.pressed(Action::Grab)) done |= HintBoard::bit(PromptAction::Grab);
    if (actions.pressed(Action::Throw)) done |= HintBoard::bit(PromptAction::Throw);
    if (actions.pressed(Action::Respawn)) done |= HintBoard::bit(PromptAction::Respawn);
    // The frame that pauses is not played; the one that resumes with P or Start is.
    if (actions.pressed(Action::Pause) || input.pressed[keys::kPause]) done |= HintBoard::bit(PromptAction::Pause);
    return done;
}

}  // namespace

void startPlayerNotices() {
    board.reset(levelPresentation().hints);
    fallsSeen = 0;
    fallMessageLeft = 0.0f;
    const Input& input = Input::getInstance();
    // Starting from where the cursor already stands keeps the first frame from counting it as a
    // look.
    lastCursorX = input.cursorX;
    lastCursorY = input.cursorY;
}

void updatePlayerNotices(const UpdateModulePlayerController& player, float seconds) {
    board.update(player.position(), actionsDone(), seconds);
    // Counts down to zero and stays there.
    fallMessageLeft = std::max(0.0f, fallMessageLeft - seconds);
    if (player.falls != fallsSeen) {
        fallsSeen = player.falls;
        // A new fall restarts the full two seconds, even when a message is still fading.
        fallMessageLeft = kFallMessageSeconds;
        fellToCheckpoint = player.returnsToCheckpoint;
    }
}

void drawPlayerNotices(ScreenOverlay& overlay, bool levelOver) {
    const float width = static_cast<float>(overlay.width);
    const float height = static_cast<float>(overlay.height);
    if (fallMessageLeft > 0.0f) {
        const char* text = fellToCheckpoint ? kFellToCheckpointText : kFellToStartText;
        // Full opacity until the last half second, then a straight fade: 0.25 s left gives alpha
        // 0.5.
        const float alpha = std::min(1.0f, fallMessageLeft / kFallMessageFadeSeconds);
        overlay.drawTextCentred(text, 0.5f * width, 0.32f * height, overlayTextSize(text, overlay),
                                glm::vec4(1.0f, 0.55f, 0.35f, alpha));
    }
    const HintDescription* hint = board.shown();
    // With no hint, a finished level or a faded-out hint, only the fall message is drawn.
    if (!hint || levelOver || board.opacity() <= 0.0f) return;
    const std::string text = fillPrompts(hint->text, promptDevice());
    // Smaller than the title: it stays on screen while the player plays.
    const float size = std::max(8.0f, std::round(0.7f * overlayTextSize(text, overlay)));
    overlay.drawTextCentred(text, 0.5f * width, 0.74f * height, size, glm::vec4(1.0f, 1.0f, 1.0f, board.opacity()));
}
