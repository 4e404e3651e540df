// What the game says on its console: the prompt before it waits for Enter,
// and why F1 could not show "gameinfo.txt" and where that file is.
#include <filesystem>
#include <fstream>
#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/run/GameInfoDocument.h"
#include "app/run/KeyboardCommands.h"
#include "core/Input.h"
#include "platform/DocumentOpener.h"
#include "support/GameRunner.h"
#include "support/TerminalRunner.h"
#include "world_helpers.h"

namespace {

constexpr const char* kPrompt = "press Enter to close";

}  // namespace

TEST(ConsolePrompt, EscapeFromATerminalAsksForEnterAndEndsWhenItComes) {
    GameFolder folder;
    folder.writeFile("script.txt", "5 key press ESCAPE\n");
    const TerminalRun run = runInTerminal(folder.path(), "bin/riftgame",
                                          {"1", "--fixed-dt", "0.02", "--script", "script.txt", "--frames", "400"},
                                          kPrompt, "\n", 120);
    EXPECT_TRUE(run.sawText) << run.output;
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0);
}

TEST(ConsolePrompt, AControllerAloneQuitsAndClosesTheWaitingConsole) {
    GameFolder folder;
    // Back held a second quits at frame 55; the script's later frames reach the waiting console
    // one per check (a few a second): A is let go of and pressed again there. Nothing is typed.
    folder.writeFile("script.txt", "0 pad connect\n5 pad press A\n5 pad press BACK\n60 pad release BACK\n"
                                   "70 pad release A\n80 pad press A\n");
    const TerminalRun run = runInTerminal(folder.path(), "bin/riftgame",
                                          {"1", "--fixed-dt", "0.02", "--script", "script.txt", "--frames", "400"},
                                          kPrompt, "", 120);
    EXPECT_TRUE(run.sawText) << run.output;
    EXPECT_NE(run.output.find("A or Start"), std::string::npos) << "the prompt names the pad's buttons\n"
                                                                 << run.output;
    ASSERT_TRUE(run.exited) << "still waiting for Enter\n" << run.output;
    EXPECT_EQ(run.exitCode, 0);
}

TEST(ConsolePrompt, NoPromptWhereNobodyIsAskedOrNothingIsAwaited) {
    GameFolder folder;
    folder.writeFile("script.txt", "5 key press ESCAPE\n");
    // Standard input is a file, not a terminal: the game does not wait, so it does not ask.
    RunResult piped = folder.runGame({"1", "--fixed-dt", "0.02", "--script", "script.txt", "--frames", "400"}, "");
    ASSERT_TRUE(piped.exited) << piped.output;
    EXPECT_EQ(piped.output.find(kPrompt), std::string::npos) << piped.output;
    // A digit hands over to the next level: no wait, no prompt, even on a terminal.
    folder.writeFile("script.txt", "5 key press 2\n");
    const TerminalRun digit = runInTerminal(folder.path(), "bin/riftgame",
                                            {"1", "--fixed-dt", "0.02", "--script", "script.txt", "--frames", "400"},
                                            kPrompt, "\n", 120);
    ASSERT_TRUE(digit.exited) << digit.output;
    EXPECT_EQ(digit.exitCode, 2);
    EXPECT_FALSE(digit.sawText) << digit.output;
}

namespace {

class GameInfoFailure : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rift_f1_XXXXXX";
        dir = pattern;
        dir = mkdtemp(pattern);
        previous = std::filesystem::current_path().string();
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        documents::setViewerProgram("xdg-open");
        for (int i = 0; i < 100 && documents::takeViewerFailure(); ++i) {
        }
        if (chdir(previous.c_str()) != 0) ADD_FAILURE();
        for (const char* name : {"gameinfo.txt", "viewer"}) std::remove((dir + "/" + name).c_str());
        rmdir(dir.c_str());
    }
    void writeViewer(const std::string& body) {
        std::ofstream(dir + "/viewer") << "#!/bin/sh\n" << body << "\n";
        chmod((dir + "/viewer").c_str(), 0755);
        documents::setViewerProgram((dir + "/viewer").c_str());
    }
    void pressF1() {
        Input& input = Input::getInstance();
        input.clearEdges();
        input.applyAction(GLFW_KEY_F1, GLFW_PRESS);
        runKeyboardCommands();
        input.applyAction(GLFW_KEY_F1, GLFW_RELEASE);
        input.clearEdges();
    }
    // Frames go by until the viewer has been collected (or a few seconds pass).
    void runFramesUntilTheViewerEnds(worldtest::LogCapture& log) {
        for (int i = 0; i < 300 && !hasError(log); ++i) {
            reportGameInfoViewerFailure();
            usleep(10000);
        }
    }
    static bool hasError(worldtest::LogCapture& log) {
        for (const auto& line : log.lines())
            if (line.rfind("error|", 0) == 0) return true;
        return false;
    }
    static std::string errors(worldtest::LogCapture& log) {
        std::string text;
        for (const auto& line : log.lines())
            if (line.rfind("error|", 0) == 0) text += line + "\n";
        return text;
    }
    std::string dir;
    std::string previous;
};

}  // namespace

TEST_F(GameInfoFailure, EachFailureIsLoggedWithItsReasonAndTheFilesPlace) {
    struct Case {
        const char* name;
        bool fileThere;
        const char* viewer;  // shell body, or nullptr: no such program
        const char* reason;
    } cases[] = {
        {"no viewer program", true, nullptr, "was not found"},
        {"the viewer fails", true, "exit 3", "exit status 3"},
        {"the file is missing", false, "exit 0", "the file cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileThere) std::ofstream(dir + "/gameinfo.txt") << "help\n";
        else std::remove((dir + "/gameinfo.txt").c_str());
        if (c.viewer) writeViewer(c.viewer);
        else documents::setViewerProgram("rift-no-such-viewer");
        worldtest::LogCapture log;
        pressF1();
        runFramesUntilTheViewerEnds(log);
        const std::string text = errors(log);
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_NE(text.find(dir + "/gameinfo.txt"), std::string::npos) << text;
    }
}

TEST_F(GameInfoFailure, AViewerThatWorksIsNotReported) {
    std::ofstream(dir + "/gameinfo.txt") << "help\n";
    writeViewer("exit 0");
    worldtest::LogCapture log;
    pressF1();
    for (int i = 0; i < 50; ++i) {
        reportGameInfoViewerFailure();
        usleep(10000);
    }
    EXPECT_EQ(errors(log), "");
}
