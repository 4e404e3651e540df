#include "behaviours/Sound.h"

#include "platform/AudioDevice.h"

bool soundMuted = false;

void playCue(const char* path) {
    if (soundMuted) return;
    audio::playCueFile(path);
}

void startMusic() {
    audio::playMusicLooped(kMusicFile);
}

void stopMusic() {
    audio::stopMusic();
}
