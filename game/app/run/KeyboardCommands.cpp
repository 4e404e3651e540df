/*
 * Binds function keys and M to handlers that flip render and debug settings in Config, GameState
 * and renderMode, open the game info, or mute sound. Each handler logs the new state with a
 * message from keyboardMessages. runKeyboardCommands records whether the level is paused, then
 * runs the handler of the first table key pressed this frame. Unmuting during a pause sets a flag
 * that resumeHeldMusic consumes on resume, so the music starts then and not under the pause menu.
 */
#include "app/run/KeyboardCommands.h"

#include <GL/glew.h>

#include "app/run/GameInfoDocument.h"
#include "behaviours/Sound.h"
#include "core/Config.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "core/Logging.h"
#include "render/FramePipeline.h"

namespace {

namespace msg = keyboardMessages;

void say(const char* message) {
    mainLogger().info("{}", message);
}

void openGameInfo() {
    showGameInfo();
}

void toggleFps() {
    bool& on = Config::getInstance().printFPS_in_console;
    on = !on;
    say(on ? msg::kFpsOn : msg::kFpsOff);
}

void toggleWireframe() {
    bool& on = GameState::getInstance().wireframe;
    on = !on;
    say(on ? msg::kWireframeOn : msg::kWireframeOff);
}

void toggleFiltering() {
    bool& on = GameState::getInstance().bilinearFiltering;
    on = !on;
    say(on ? msg::kBilinear : msg::kNearest);
}

void cycleMipmaps() {
    int32_t& mode = GameState::getInstance().mipmapMode;
    // Cycles 0 → 1 → 2 → 0, which picks the kMipmap message for the new mode.
    mode = (mode == 2) ? 0 : mode + 1;
    // Only 0..2 can come out of the cycle; anything else would be a programmer error elsewhere.
    if (mode >= 0 && mode <= 2) say(msg::kMipmap[mode]);
}

void toggleNormalMaps() {
    bool& on = GameState::getInstance().normalMapping;
    on = !on;
    say(on ? msg::kNormalMapsOn : msg::kNormalMapsOff);
}

void cycleSsao() {
    // Wraps 2 back to 0; the result indexes the three kSsao messages.
    renderMode = (renderMode + 1) % 3;
    if (renderMode >= 0) say(msg::kSsao[renderMode]);
}

void toggleCulling() {
    bool& on = GameState::getInstance().frustumCulling;
    on = !on;
    say(on ? msg::kCullingOn : msg::kCullingOff);
}

void toggleBlending() {
    bool& on = GameState::getInstance().blending;
    on = !on;
    // Besides the GameState flag, this handler sets the GL blend state immediately.
    if (on) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    say(on ? msg::kBlendingOn : msg::kBlendingOff);
}

// Set at every runKeyboardCommands call, so toggleMute sees whether this frame's level is paused.
bool commandsWhilePaused = false;
// Unmuted during a pause: the music waits for the resume, as the rest of the level does.
bool musicWaitsForResume = false;

void toggleMute() {
    soundMuted = !soundMuted;
    // Cleared first, so muting again during the same pause cancels a restart that was still
    // waiting.
    musicWaitsForResume = false;
    if (soundMuted) {
        stopMusic();
    } else if (commandsWhilePaused) {
        musicWaitsForResume = true;
    } else {
        startMusic();
    }
    say(soundMuted ? msg::kMuted : msg::kUnmuted);
}

// key indexes Input::pressed, and run is the handler taking no arguments.
struct Command {
    int key;
    void (*run)();
};

// Table order is priority order: only the first pressed key of a frame acts.
constexpr Command kCommands[] = {
    {keys::kShowGameInfo, openGameInfo},         {keys::kFrameStatistics, toggleFps},
    {keys::kWireframe, toggleWireframe},         {keys::kTextureFiltering, toggleFiltering},
    {keys::kMipmaps, cycleMipmaps},              {keys::kNormalMaps, toggleNormalMaps},
    {keys::kAmbientOcclusion, cycleSsao},        {keys::kFrustumCulling, toggleCulling},
    {keys::kBlending, toggleBlending},           {keys::kMute, toggleMute},
};

}  // namespace

bool runKeyboardCommands(bool levelPaused) {
    commandsWhilePaused = levelPaused;
    const Input& input = Input::getInstance();
    for (const Command& command : kCommands) {
        if (input.pressed[command.key]) {
            command.run();
            // The caller uses true to drop a held paused picture, so the change shows on the next
            // frame.
            return true;
        }
    }
    return false;
}

// Clearing the flag before starting means one unmute during a pause starts the music at most once.
void resumeHeldMusic() {
    if (!musicWaitsForResume) return;
    musicWaitsForResume = false;
    if (!soundMuted) startMusic();
}
