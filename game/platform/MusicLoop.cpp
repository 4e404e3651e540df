/*
 * Drives looping music through the command interface. play tries the repeat flag, and after one
 * refusal it uses plain play for good. keepLooping asks for the mode at most once every
 * kCheckInterval and restarts a pass that has stopped. wanted and isHeld decide whether any asking
 * happens at all.
 */
#include "platform/MusicLoop.h"

#include <algorithm>

unsigned MusicLoop::play() {
    if (repeatAccepted) {
        if (device.send("play " + alias + " repeat", nullptr) == 0) return 0;
        repeatAccepted = false;  // this device will not repeat: every pass is restarted here
    }
    return device.send("play " + alias, nullptr);
}

unsigned MusicLoop::start() {
    isHeld = false;
    setVolume(volumePercent);
    const unsigned error = play();
    // Only a play that succeeded makes keepLooping ask; resetting nextCheck to 0 lets the very
    // next call ask at once.
    wanted = error == 0;
    nextCheck = 0.0;
    return error;
}

void MusicLoop::stop() {
    wanted = false;
    isHeld = false;
    device.send("stop " + alias, nullptr);
}

void MusicLoop::keepLooping(double now) {
    if (!wanted || isHeld || now < nextCheck) return;
    nextCheck = now + kCheckInterval;
    std::string mode;
    if (device.send("status " + alias + " mode", &mode) != 0) return;
    // "paused" and "seeking" are left alone; only a pass that has run out is restarted.
    if (mode != "stopped") return;
    device.send("seek " + alias + " to start", nullptr);
    if (play() == 0) ++restartCount;
}

void MusicLoop::pause() {
    if (!wanted || isHeld) return;
    isHeld = device.send("pause " + alias, nullptr) == 0;
}

void MusicLoop::resume() {
    if (!isHeld) return;
    isHeld = false;
    device.send("resume " + alias, nullptr);
}

void MusicLoop::setVolume(int percent) {
    volumePercent = std::clamp(percent, 0, 100);
    device.send("setaudio " + alias + " volume to " + std::to_string(volumePercent * 10), nullptr);
}

unsigned long waveOutVolumeFor(int percent) {
    // Example: 50 percent gives 50*65535/100 = 32767 (0x7FFF) per channel, so the result is
    // 0x7FFF7FFF.
    const unsigned long level = static_cast<unsigned long>(std::clamp(percent, 0, 100)) * 0xFFFFul / 100ul;
    return level | (level << 16);
}
