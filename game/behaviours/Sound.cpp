/*
 * Thin wrappers over the audio layer. Mute only stops cues and the cue listener; the music calls
 * ignore it.
 */
#include "behaviours/Sound.h"

#include "core/Config.h"
#include "platform/AudioDevice.h"

bool soundMuted = false;

namespace {
CueListener cueListener = nullptr;
}  // namespace

void setCueListener(CueListener listener) {
    cueListener = listener;
}

void playCue(const char* path) {
    // The mute check comes first, so a listener never hears cues that are not played.
    if (soundMuted) return;
    if (cueListener) cueListener(path);
    audio::playCueFile(path);
}

void startMusic() {
    audio::playMusicLooped(kMusicFile);
}

void stopMusic() {
    audio::stopMusic();
}

void keepMusicPlaying() {
    audio::keepMusicLooping();
}

void pauseSound() {
    audio::pauseAll();
}

void resumeSound() {
    audio::resumeAll();
}

void applySoundVolumes() {
    const Config& config = Config::getInstance();
    // Reads the settings at call time, so it must be called again after they change.
    audio::setVolumes(config.music_volume, config.effects_volume);
}
