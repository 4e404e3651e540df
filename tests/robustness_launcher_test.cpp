// The launcher when the game ends badly: an exit status of 255 or -1, a signal, or a game
// that is running and gets killed. Each time the launcher says what happened and stops,
// instead of starting the game again.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/GameRunner.h"

namespace fs = std::filesystem;

namespace {

// A stand-in game in bash (which, unlike sh, accepts "exit -1").
void installFakeGame(const GameFolder& folder, const std::string& body) {
    folder.writeFile("bin/riftgame", "#!/bin/bash\necho \"$1\" >> calls.txt\n" + body + "\n");
    fs::permissions(folder.path() + "/bin/riftgame", fs::perms::owner_all);
}

// The real game started by the launcher in this folder, or 0.
pid_t findGameProcess(const GameFolder& folder) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        if (fs::read_symlink(entry.path() / "cwd", error) != fs::path(folder.path()) || error) continue;
        std::ifstream cmdline(entry.path() / "cmdline");
        std::string first;
        std::getline(cmdline, first, '\0');
        if (first == "./bin/riftgame") return std::stoi(name);
    }
    return 0;
}

pid_t waitForGameProcess(const GameFolder& folder, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (pid_t pid = findGameProcess(folder)) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

// The stand-in writes its process id into `file` once it runs.
pid_t waitForPidFile(const GameFolder& folder, const std::string& file, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = folder.readFile(file);
        if (!text.empty() && text.back() == '\n') return std::stoi(text);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

}  // namespace

TEST(RobustnessLauncher, AGameEndingBadlyStopsTheLauncherWithALine) {
    struct Case {
        const char* name;
        const char* body;
        const char* expectedLastLine;
    } cases[] = {
        {"exit status 255", "exit 255", "exit last code 255\n"},
        {"exit status -1", "exit -1", "exit last code 255\n"},
        {"a crash (segmentation fault)", "kill -SEGV $$", "the game was ended by signal 11"},
        {"an abort", "kill -ABRT $$", "the game was ended by signal 6"},
        {"terminated", "kill -TERM $$", "the game was ended by signal 15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        installFakeGame(folder, c.body);
        const RunResult result = folder.run("riftstart", {}, "", 30);
        ASSERT_TRUE(result.exited) << result.output;
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(folder.readFile("calls.txt"), "1\n") << "started once, not again";
        EXPECT_EQ(result.output.rfind("start\n", 0), 0u) << result.output;
        EXPECT_NE(result.output.find(c.expectedLastLine), std::string::npos) << result.output;
    }
}

TEST(RobustnessLauncher, AStandInGameKilledWhileRunningStopsTheLauncher) {
    GameFolder folder;
    // exec keeps the process id, so the id written is the one that is killed
    installFakeGame(folder, "echo $$ > running.pid\nexec sleep 60");
    auto launcher = std::async(std::launch::async, [&] { return folder.run("riftstart", {}, "", 90); });
    const pid_t game = waitForPidFile(folder, "running.pid", 30);
    ASSERT_NE(game, 0) << "the stand-in game never started";
    kill(game, SIGKILL);
    const RunResult result = launcher.get();
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(folder.readFile("calls.txt"), "1\n");
    EXPECT_NE(result.output.find("the game was ended by signal 9"), std::string::npos) << result.output;
}

TEST(RobustnessLauncher, TheRealGameKilledWhilePlayingStopsTheLauncher) {
    GameFolder folder;
    auto launcher = std::async(std::launch::async, [&] { return folder.run("riftstart", {}, "", 300); });
    const pid_t game = waitForGameProcess(folder, 120);
    ASSERT_NE(game, 0) << "the game never started";
    std::this_thread::sleep_for(std::chrono::seconds(2));  // let it get into its frame loop
    kill(game, SIGKILL);
    const RunResult result = launcher.get();
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("the game was ended by signal 9"), std::string::npos) << result.output;
    EXPECT_EQ(countOccurrences(result.output, "ended by signal"), 1);
}
