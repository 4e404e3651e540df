// F1 shows "gameinfo.txt" through a viewer started without a shell, without waiting, leaving no zombie.
#include <filesystem>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/run/KeyboardCommands.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "platform/DocumentOpener.h"
#include "world_helpers.h"

namespace {

class DocumentOpener : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rift_viewer_XXXXXX";
        dir = mkdtemp(pattern);
        marker = dir + "/opened";
        // The stand-in viewer writes down the argument it was given.
        const std::string viewer = dir + "/viewer";
        std::ofstream(viewer) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << marker << "'\n";
        chmod(viewer.c_str(), 0755);
        documents::setViewerProgram(viewer.c_str());
        // F1 opens "gameinfo.txt" of the working directory: the game folder here.
        previous = std::filesystem::current_path().string();
        ASSERT_EQ(chdir(dir.c_str()), 0);
        std::ofstream("gameinfo.txt") << "help\n";
    }
    void TearDown() override {
        documents::setViewerProgram("xdg-open");
        if (chdir(previous.c_str()) != 0) ADD_FAILURE();
        std::remove((dir + "/gameinfo.txt").c_str());
        std::remove(marker.c_str());
        std::remove((dir + "/viewer").c_str());
        rmdir(dir.c_str());
    }
    // Long enough for a shell to start on a busy machine; an idle one answers at once.
    std::string waitForMarker() {
        for (int i = 0; i < 3000; ++i) {
            std::ifstream in(marker);
            std::string text;
            if (in && std::getline(in, text) && !text.empty()) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }
    std::string dir;
    std::string marker;
    std::string previous;
};

}  // namespace

TEST_F(DocumentOpener, F1WithAnotherCommandKeyOnlyOpensTheGameInfo) {
    worldtest::LogCapture log;
    const bool wireframe = GameState::getInstance().wireframe;
    Input& input = Input::getInstance();
    input.clearEdges();
    input.applyAction(GLFW_KEY_F1, GLFW_PRESS);
    input.applyAction(GLFW_KEY_F3, GLFW_PRESS);
    runKeyboardCommands();
    input.applyAction(GLFW_KEY_F1, GLFW_RELEASE);
    input.applyAction(GLFW_KEY_F3, GLFW_RELEASE);
    input.clearEdges();

    EXPECT_EQ(waitForMarker(), "gameinfo.txt");
    EXPECT_EQ(GameState::getInstance().wireframe, wireframe);
    for (const auto& line : log.lines()) EXPECT_EQ(line.rfind("info|", 0), std::string::npos) << line;
}

TEST_F(DocumentOpener, TheViewerIsNotWaitedForAndLeavesNoChildBehind) {
    // This viewer stays open until the test lets it go (or a minute has passed): a game that
    // waited for it would come back only after it had written "closed".
    const std::string viewer = dir + "/viewer";
    std::ofstream(viewer) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << marker << "'\n"
                          << "i=0; while [ ! -e '" << dir << "/close' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
                          << "touch '" << dir << "/closed'\n";
    std::ofstream("some file with spaces.txt") << "x";
    EXPECT_TRUE(documents::openDocument("some file with spaces.txt").started);
    EXPECT_FALSE(std::filesystem::exists(dir + "/closed")) << "the game waited for the viewer";
    std::remove("some file with spaces.txt");
    // The argument arrives whole: no shell split it.
    EXPECT_EQ(waitForMarker(), "some file with spaces.txt");
    std::ofstream(dir + "/close") << "";
    // The frames that follow collect the finished viewer.
    int status = 0;
    pid_t left = 0;
    for (int i = 0; i < 3000; ++i) {
        EXPECT_FALSE(documents::takeViewerFailure().has_value());
        left = waitpid(-1, &status, WNOHANG);
        if (left == -1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(left, -1) << "a child of ours is still around";
    std::remove((dir + "/close").c_str());
    std::remove((dir + "/closed").c_str());
}

TEST_F(DocumentOpener, AMissingViewerStartsNothingAndSaysSo) {
    documents::setViewerProgram("no-such-viewer-program");
    const documents::OpenResult result = documents::openDocument("gameinfo.txt");
    EXPECT_FALSE(result.started);
    EXPECT_NE(result.reason.find("no-such-viewer-program"), std::string::npos) << result.reason;
    int status = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
}
