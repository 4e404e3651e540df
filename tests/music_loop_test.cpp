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
        } else if (command == "status mp3 mode") {
            if (reply) *reply = playing && (looping || clock < passEnds) ? "playing" : "stopped";
        }
        return 0;
    }
    void advanceTo(double seconds) { clock = seconds; }
    bool audible() const { return playing && (looping || clock < passEnds); }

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
