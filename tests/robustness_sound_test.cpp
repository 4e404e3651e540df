// The real game with broken sound data, through SDL's disk audio driver: a missing sound file
// and one that is not audio. The game stays silent for that sound, warns once naming the
// file, and plays on.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "behaviours/Sound.h"
#include "robustness_helpers.h"

namespace {

// Right button grabs the ball, left throws it: the throw cue plays.
constexpr const char* kThrowScript =
    "8 mouse press 1\n10 mouse release 1\n16 mouse press 0\n18 mouse release 0\n";
constexpr int kFrames = 40;

// The real mixer writes into a file of the test's folder instead of a sound card.
class RobustnessSound : public ::testing::Test {
protected:
    void SetUp() override {
        robustness::useSmallLevel(folder);
        folder.writeFile("throw.txt", kThrowScript);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder.path() + "/audio.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }

    RunResult playAndThrow() const {
        return folder.runGame({"1", "--fixed-dt", "0.02", "--script", "throw.txt", "--frames", std::to_string(kFrames),
                               "--hidden"},
                              "", 120);
    }

    static std::string warningFor(const char* file) { return std::string("cannot play sound file ") + file; }

    GameFolder folder;
};

}  // namespace

TEST_F(RobustnessSound, WithEverySoundInPlaceNothingIsReportedAndTheDeviceRuns) {
    const RunResult result = playAndThrow();
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("cannot play sound file"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("no audio device"), std::string::npos) << result.output;
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "/audio.raw"));
}

TEST_F(RobustnessSound, AMissingOrNonAudioSoundFileIsSilentWithOneWarning) {
    const std::string garbage =
        std::string("RIFF\x04\x00\x00\x00WAVE", 12) + "this is no sound at all, just text in a sound's clothes";
    struct Case {
        const char* name;
        const char* file;
        bool missing;
    } cases[] = {
        {"music missing", kMusicFile, true},
        {"music is not audio", kMusicFile, false},
        {"throw cue missing", kCueThrow, true},
        {"throw cue is not audio", kCueThrow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.missing)
            folder.removeFile(c.file);
        else
            folder.writeFile(c.file, garbage);
        const RunResult result = playAndThrow();
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(countOccurrences(result.output, warningFor(c.file)), 1) << result.output;
        EXPECT_EQ(result.output.find("no audio device"), std::string::npos) << result.output;
        // put the shipped file back for the next case
        folder.removeFile(c.file);
        std::filesystem::create_symlink(std::filesystem::path(RIFT_GAME_DIR) / c.file,
                                        std::filesystem::path(folder.path()) / c.file);
    }
}
