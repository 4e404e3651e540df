// The looping music on a device driven by MCI command strings (Windows' "mpegvideo").
// "play ALIAS repeat" is not honoured by every driver: one refuses the flag, another
// takes it and still stops at the end of the file. So the loop does not rely on it:
// while the music should play, keepLooping (once per frame) asks the device for its
// mode now and then, and plays the file again from the start when it has stopped.
// Platform-neutral: the device is given as the command interface, so the logic is
// tested without Windows.
#pragma once
#include <string>

class MusicCommands {
public:
    virtual ~MusicCommands() = default;
    // Sends one command string; 0 on success, the device's error code otherwise.
    // reply, when given, receives the device's answer (e.g. "playing" for "status ALIAS mode").
    virtual unsigned send(const std::string& command, std::string* reply) = 0;
};

class MusicLoop {
public:
    // How often keepLooping asks the device, in seconds: a gap of at most this long
    // between two passes, and no device query every frame.
    static constexpr double kCheckInterval = 0.25;

    MusicLoop(MusicCommands& device, std::string alias) : device(device), alias(std::move(alias)) {}

    // Plays the opened file looped: "play ALIAS repeat", or plain "play ALIAS" when the
    // device refuses the flag. 0 when it plays, else the device's error for the play.
    unsigned start();
    // "stop ALIAS"; the music stays stopped until the next start.
    void stop();
    // Holds the music where it is ("pause ALIAS") and lets it go on ("resume ALIAS");
    // nothing when it does not play. While held, keepLooping restarts nothing.
    void pause();
    void resume();
    bool held() const { return isHeld; }
    // "setaudio ALIAS volume to N", N from 0 to 1000 for 0 to 100 percent; kept and sent
    // again with every start (a newly opened file plays at the device's full volume).
    void setVolume(int percent);
    // Forget the music (its alias was closed): nothing is checked or restarted.
    void forget() { wanted = false; }
    // Call once per frame with a clock in seconds; restarts a pass that has ended.
    void keepLooping(double now);

    // Between a successful start and a stop (a pause does not change it).
    bool playing() const { return wanted; }
    bool repeatRefused() const { return !repeatAccepted; }
    int restarts() const { return restartCount; }

private:
    unsigned play();

    MusicCommands& device;
    std::string alias;
    bool wanted = false;
    bool repeatAccepted = true;
    double nextCheck = 0.0;
    int restartCount = 0;
    bool isHeld = false;
    int volumePercent = 100;
};

// The wave-out volume of PlaySound's cues for a loudness in percent: the same level
// for the left (low word) and the right (high word) channel, 0 to 0xFFFF each.
unsigned long waveOutVolumeFor(int percent);
