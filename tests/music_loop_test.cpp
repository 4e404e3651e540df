// The music keeps looping on a device that refuses "repeat" or ignores it, and stays
// stopped once it is stopped. The device is a stand-in that plays one pass of a file
// and knows only the commands the Windows back end sends.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/MusicLoop.h"

namespace {

class OnePassDevice : public MusicCommands {
public:
    enum class Repeat { Honoured, Refused, Ignored };
    explicit OnePassDevice(Repeat repeat) : repeat(repeat) {}

    unsigned send(const std::string& command, std::string* reply) override {
        commands.push_back(command);
        if (command == "play mp3 repeat") {
            if (repeat == Repeat::Refused) return 274;  // "The MCI device ... does not support ..." (any non-zero)
            startPass(repeat == Repeat::Honoured);
        } else if (command == "play mp3") {
            startPass(false);
        } else if (command == "stop mp3") {
            playing = false;
            paused = false;
        } else if (command == "pause mp3") {
            if (!audible()) return 263;  // "not ready" (any non-zero)
            paused = true;
            leftOfPass = passEnds - clock;
        } else if (command == "resume mp3") {
            if (paused) passEnds = clock + leftOfPass;
            paused = false;
        } else if (command.rfind("setaudio mp3 volume to ", 0) == 0) {
            volume = std::stoi(command.substr(23));
        } else if (command == "status mp3 mode") {
            if (reply) *reply = paused ? "paused" : audible() ? "playing" : "stopped";
        }
        return 0;
    }
    void advanceTo(double seconds) {
        if (paused) passEnds += seconds - clock;  // a held pass does not run out
        clock = seconds;
    }
    bool audible() const { return playing && !paused && (looping || clock < passEnds); }
    int volume = 1000;

    std::vector<std::string> commands;

private:
    void startPass(bool loop) {
        playing = true;
        looping = loop;
        passEnds = clock + kPassLength;
    }
    static constexpr double kPassLength = 10.0;
    Repeat repeat;
    double clock = 0.0;
    double passEnds = 0.0;
    bool playing = false;
    bool looping = false;
    bool paused = false;
    double leftOfPass = 0.0;
};

// Frames of `dt` seconds from `from` to `to`: every frame calls keepLooping; returns the
// longest run of seconds the music was silent while it should have played.
double playFrames(OnePassDevice& device, MusicLoop& loop, double from, double to, double dt) {
    double silentSince = -1.0, longestSilence = 0.0;
    for (double t = from; t <= to; t += dt) {
        device.advanceTo(t);
        loop.keepLooping(t);
        if (!device.audible() && silentSince < 0.0) silentSince = t;
        if (device.audible() && silentSince >= 0.0) {
            longestSilence = std::max(longestSilence, t - silentSince);
            silentSince = -1.0;
        }
    }
    if (silentSince >= 0.0) longestSilence = std::max(longestSilence, to - silentSince);
    return longestSilence;
}

}  // namespace

TEST(MusicLoop, TheMusicLoopsWhateverTheDeviceMakesOfRepeatAtAnyFrameRate) {
    struct Case {
        const char* name;
        OnePassDevice::Repeat repeat;
        double dt;
    } cases[] = {
        {"repeat honoured, 60 fps", OnePassDevice::Repeat::Honoured, 1.0 / 60},
        {"repeat refused, 60 fps", OnePassDevice::Repeat::Refused, 1.0 / 60},
        {"repeat refused, 5 fps", OnePassDevice::Repeat::Refused, 0.2},
        {"repeat refused, 300 fps", OnePassDevice::Repeat::Refused, 1.0 / 300},
        {"repeat taken but ignored, 60 fps", OnePassDevice::Repeat::Ignored, 1.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnePassDevice device(c.repeat);
        MusicLoop loop(device, "mp3");
        ASSERT_EQ(loop.start(), 0u);
        // Five passes of the 10-second file.
        const double silence = playFrames(device, loop, 0.0, 50.0, c.dt);
        EXPECT_TRUE(device.audible());
        EXPECT_LE(silence, MusicLoop::kCheckInterval + c.dt + 1e-9);
        EXPECT_EQ(loop.restarts(), c.repeat == OnePassDevice::Repeat::Honoured ? 0 : 4);
        EXPECT_EQ(loop.repeatRefused(), c.repeat == OnePassDevice::Repeat::Refused);
        if (c.repeat != OnePassDevice::Repeat::Honoured) {
            // Each new pass starts from the beginning of the file.
            int seeks = 0;
            for (const std::string& command : device.commands) seeks += command == "seek mp3 to start";
            EXPECT_EQ(seeks, 4);
        }
    }
}

TEST(MusicLoop, StoppedMusicStaysStoppedUntilItIsStartedAgain) {
    OnePassDevice device(OnePassDevice::Repeat::Refused);
    MusicLoop loop(device, "mp3");
    ASSERT_EQ(loop.start(), 0u);
    playFrames(device, loop, 0.0, 5.0, 1.0 / 60);
    loop.stop();  // the M key
    playFrames(device, loop, 5.0, 30.0, 1.0 / 60);
    EXPECT_FALSE(device.audible());
    EXPECT_EQ(loop.restarts(), 0);

    ASSERT_EQ(loop.start(), 0u);  // M again
    EXPECT_TRUE(device.audible());
    playFrames(device, loop, 30.0, 45.0, 1.0 / 60);
    EXPECT_TRUE(device.audible());
    EXPECT_EQ(loop.restarts(), 1);
}

TEST(MusicLoop, TheDeviceIsAskedAtMostFourTimesASecond) {
    OnePassDevice device(OnePassDevice::Repeat::Honoured);
    MusicLoop loop(device, "mp3");
    ASSERT_EQ(loop.start(), 0u);
    playFrames(device, loop, 0.0, 10.0, 1.0 / 300);
    int queries = 0;
    for (const std::string& command : device.commands) queries += command == "status mp3 mode";
    EXPECT_LE(queries, 41);
    EXPECT_GE(queries, 39);
}

TEST(MusicLoop, HeldMusicIsNeitherRestartedNorAudibleAndGoesOnWhereItStood) {
    OnePassDevice device(OnePassDevice::Repeat::Refused);
    MusicLoop loop(device, "mp3");
    ASSERT_EQ(loop.start(), 0u);
    playFrames(device, loop, 0.0, 4.0, 1.0 / 60);
    loop.pause();  // the game pauses 6 s before the pass would end
    EXPECT_TRUE(loop.held());
    playFrames(device, loop, 4.0, 30.0, 1.0 / 60);
    EXPECT_FALSE(device.audible());
    EXPECT_EQ(loop.restarts(), 0);
    loop.resume();
    EXPECT_TRUE(device.audible());
    // The rest of the pass plays out, then the loop goes on as before.
    playFrames(device, loop, 30.0, 35.9, 1.0 / 60);
    EXPECT_EQ(loop.restarts(), 0);
    playFrames(device, loop, 35.9, 37.0, 1.0 / 60);
    EXPECT_EQ(loop.restarts(), 1);

    loop.stop();
    loop.pause();  // nothing plays: nothing to hold
    EXPECT_FALSE(loop.held());
}

TEST(MusicLoop, TheVolumeGoesToTheDeviceNowAndWithEveryStart) {
    struct Case {
        int percent;
        int deviceVolume;  // MCI's 0..1000
    } cases[] = {{0, 0}, {55, 550}, {100, 1000}, {150, 1000}, {-5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        OnePassDevice device(OnePassDevice::Repeat::Honoured);
        MusicLoop loop(device, "mp3");
        loop.setVolume(c.percent);
        EXPECT_EQ(device.volume, c.deviceVolume);
        device.volume = 1000;  // a newly opened file plays at full volume
        ASSERT_EQ(loop.start(), 0u);
        EXPECT_EQ(device.volume, c.deviceVolume);
    }
}

TEST(MusicLoop, TheCuesWaveOutVolumeIsTheSameOnBothChannels) {
    EXPECT_EQ(waveOutVolumeFor(0), 0ul);
    EXPECT_EQ(waveOutVolumeFor(100), 0xFFFFFFFFul);
    EXPECT_EQ(waveOutVolumeFor(50), 0x7FFF7FFFul);
    EXPECT_EQ(waveOutVolumeFor(250), 0xFFFFFFFFul);
}
