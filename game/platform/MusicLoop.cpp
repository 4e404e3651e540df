#include "platform/MusicLoop.h"

unsigned MusicLoop::play() {
    if (repeatAccepted) {
        if (device.send("play " + alias + " repeat", nullptr) == 0) return 0;
        repeatAccepted = false;  // this device will not repeat: every pass is restarted here
    }
    return device.send("play " + alias, nullptr);
}

unsigned MusicLoop::start() {
    const unsigned error = play();
    wanted = error == 0;
    nextCheck = 0.0;
    return error;
}

void MusicLoop::stop() {
    wanted = false;
    device.send("stop " + alias, nullptr);
}

void MusicLoop::keepLooping(double now) {
    if (!wanted || now < nextCheck) return;
    nextCheck = now + kCheckInterval;
    std::string mode;
    if (device.send("status " + alias + " mode", &mode) != 0) return;
    // "paused" and "seeking" are left alone; only a pass that has run out is restarted.
    if (mode != "stopped") return;
    device.send("seek " + alias + " to start", nullptr);
    if (play() == 0) ++restartCount;
}
