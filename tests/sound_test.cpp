// Sound through SDL's disk audio driver: what reaches the output file.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "behaviours/Sound.h"
#include "platform/AudioDevice.h"
#include "world_helpers.h"

namespace {

constexpr int kRate = 44100;

// A mono 16-bit tone of the given length and amplitude.
void writeToneWav(const std::string& path, float seconds, int16_t amplitude) {
    const uint32_t samples = static_cast<uint32_t>(seconds * kRate);
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) {
        const int16_t s = static_cast<int16_t>(amplitude * std::sin(2.0 * M_PI * 440.0 * i / kRate));
        u16(static_cast<uint16_t>(s));
    }
}

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rift_sound_XXXXXX";
        dir = mkdtemp(pattern);
        output = dir + "/out.raw";
        audio::shutdown();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        soundMuted = false;
    }
    void TearDown() override {
        audio::shutdown();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        soundMuted = false;
        for (const char* name : {"/out.raw", "/long.wav", "/short.wav", "/loop.wav"}) std::remove((dir + name).c_str());
        rmdir(dir.c_str());
    }
    std::string fixture(const char* name, float seconds, int16_t amplitude) {
        const std::string path = dir + "/" + name;
        writeToneWav(path, seconds, amplitude);
        return path;
    }
    // Waits until the device has written `seconds` more of sound. The disk driver writes at the
    // pace of real time on an idle machine and slower on a busy one; counting written sound, not
    // wall time, keeps what a test hears the same either way. A minute of wall time is the limit.
    void wait(float seconds) {
        const auto written = [&] {
            std::ifstream file(output, std::ios::binary | std::ios::ate);
            return file ? static_cast<long long>(file.tellg()) : 0LL;
        };
        const long long target = written() + static_cast<long long>(seconds * kRate) * 4;  // stereo 16-bit
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (written() < target && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Peak of |sample| per 10 ms window of the stereo 16-bit output written so far.
    std::vector<int> peaks() {
        audio::shutdown();  // closes the device, so the file is complete
        std::ifstream in(output, std::ios::binary);
        std::vector<int16_t> samples;
        int16_t s;
        while (in.read(reinterpret_cast<char*>(&s), 2)) samples.push_back(s);
        const size_t window = kRate / 100 * 2;
        std::vector<int> result;
        for (size_t start = 0; start + window <= samples.size(); start += window) {
            int peak = 0;
            for (size_t i = start; i < start + window; ++i) peak = std::max(peak, std::abs(int(samples[i])));
            result.push_back(peak);
        }
        return result;
    }
    std::string dir;
    std::string output;
};

int loudWindows(const std::vector<int>& peaks, size_t from, size_t to, int threshold) {
    int n = 0;
    for (size_t i = from; i < std::min(to, peaks.size()); ++i) n += peaks[i] > threshold;
    return n;
}

}  // namespace

TEST_F(DiskAudio, ACueMakesTheOutputNonSilent) {
    const std::string cue = fixture("short.wav", 0.2f, 12000);
    playCue(cue.c_str());
    wait(0.5f);
    const std::vector<int> p = peaks();
    ASSERT_GT(p.size(), 20u);
    EXPECT_GT(loudWindows(p, 0, p.size(), 3000), 10);
}

TEST_F(DiskAudio, MutedCuesStaySilent) {
    const std::string cue = fixture("short.wav", 0.2f, 12000);
    soundMuted = true;
    playCue(cue.c_str());
    ASSERT_TRUE(audio::openDevice());
    playCue(cue.c_str());
    wait(0.3f);
    const std::vector<int> p = peaks();
    ASSERT_GT(p.size(), 10u) << "the device ran";
    EXPECT_EQ(loudWindows(p, 0, p.size(), 0), 0);
}

TEST_F(DiskAudio, ANewCueCutsTheOneStillPlaying) {
    const std::string longCue = fixture("long.wav", 2.0f, 8000);
    const std::string shortCue = fixture("short.wav", 0.1f, 8000);
    playCue(longCue.c_str());
    wait(0.2f);
    playCue(shortCue.c_str());
    wait(1.0f);
    const std::vector<int> p = peaks();
    ASSERT_GT(p.size(), 100u);
    EXPECT_GT(loudWindows(p, 0, 20, 2000), 5) << "the long cue played first";
    // Without the cut the long cue would sound until 2 s; after the short one ends it is quiet.
    EXPECT_EQ(loudWindows(p, 60, p.size(), 100), 0);
}

TEST_F(DiskAudio, MusicKeepsPlayingAcrossItsLoopPoint) {
    const std::string loop = fixture("loop.wav", 0.25f, 10000);
    audio::playMusicLooped(loop.c_str());
    wait(1.0f);
    EXPECT_TRUE(audio::musicPlaying());
    const std::vector<int> p = peaks();
    ASSERT_GT(p.size(), 80u);
    // Four loops' worth: the later windows sound as much as the first loop did.
    EXPECT_GT(loudWindows(p, 40, 80, 3000), 30);
}

TEST_F(DiskAudio, AMissingOrBadFileIsSilentWithOneWarning) {
    worldtest::LogCapture log;
    const std::string bad = dir + "/short.wav";
    std::ofstream(bad) << "not a sound";
    for (int i = 0; i < 3; ++i) {
        playCue("sound/no_such_cue.wav");
        playCue(bad.c_str());
    }
    int warnings = 0;
    for (const auto& line : log.lines()) warnings += line.rfind("warning|", 0) == 0;
    EXPECT_EQ(warnings, 2);
}

TEST(SoundWithoutDevice, NoAudioDeviceMeansSilenceAndOneWarning) {
    audio::shutdown();
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    worldtest::LogCapture log;
    playCue("sound/teleport.wav");
    audio::playMusicLooped("sound/build.mp3");
    playCue("sound/teleport.wav");
    EXPECT_FALSE(audio::musicPlaying());
    int warnings = 0;
    for (const auto& line : log.lines()) warnings += line.rfind("warning|", 0) == 0;
    EXPECT_EQ(warnings, 1);
    audio::shutdown();
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(DiskAudio, TheVolumesReachTheDeviceAndACueAtNoVolumeIsSilent) {
    audio::setVolumes(50, 0);  // before the device opens: kept for it
    ASSERT_TRUE(audio::openDevice());
    EXPECT_EQ(audio::musicVolumeNow(), 50);
    EXPECT_EQ(audio::effectsVolumeNow(), 0);
    const std::string cue = fixture("short.wav", 0.2f, 12000);
    playCue(cue.c_str());
    wait(0.4f);
    std::vector<int> p = peaks();
    ASSERT_GT(p.size(), 10u) << "the device ran";
    EXPECT_EQ(loudWindows(p, 0, p.size(), 100), 0);

    audio::setVolumes(100, 100);
    ASSERT_TRUE(audio::openDevice());
    EXPECT_EQ(audio::musicVolumeNow(), 100);
    playCue(cue.c_str());
    wait(0.4f);
    p = peaks();
    EXPECT_GT(loudWindows(p, 0, p.size(), 3000), 10);
}

TEST_F(DiskAudio, APausedGameHoldsTheMusicAndTheCueAndResumingLetsThemGoOn) {
    const std::string music = fixture("loop.wav", 1.0f, 12000);
    audio::playMusicLooped(music.c_str());
    wait(0.2f);
    pauseSound();
    EXPECT_TRUE(audio::musicPaused());
    EXPECT_TRUE(audio::musicPlaying());  // held, not stopped
    wait(1.5f);
    resumeSound();
    EXPECT_FALSE(audio::musicPaused());
    wait(0.3f);
    const std::vector<int> p = peaks();
    ASSERT_GT(p.size(), 60u);
    // Loud, then a long silence while held (the device keeps writing silence), then loud
    // again. How long each part is depends on how busy the machine is: only its order counts.
    size_t longestStart = 0, longest = 0;
    for (size_t i = 0; i < p.size();) {
        size_t j = i;
        while (j < p.size() && p[j] <= 3000) ++j;
        if (j - i > longest) longest = j - i, longestStart = i;
        i = j + 1;
    }
    EXPECT_GE(longest, 40u) << "no silence of 0.4 s while held";
    EXPECT_GT(loudWindows(p, 0, longestStart, 3000), 5);
    EXPECT_GT(loudWindows(p, longestStart + longest, p.size(), 3000), 5);
}
