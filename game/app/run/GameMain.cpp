#include "app/run/GameMain.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/run/AbnormalEnd.h"
#include "app/run/CommandLine.h"
#include "app/run/FocusWatch.h"
#include "app/run/InstalledData.h"
#include "app/levels/LevelCheck.h"
#include "app/run/LevelRun.h"
#include "app/run/PlayerSettings.h"
#include "app/driver/TestDriver.h"
#include "core/BuildVersion.h"
#include "core/Input.h"
#include "core/Config.h"
#include "core/Logging.h"
#include "core/ProgramState.h"
#include "platform/ConsoleInput.h"
#include "platform/ControllerLibrary.h"
#include "platform/DisplayConnection.h"
#include "platform/Gamepads.h"
#include "platform/ImageFile.h"
#include "platform/PlayerConsole.h"
#include "render/Shader.h"
#include "world/LevelReader.h"

namespace {

constexpr const char* kWindowTitle = "Tessarite Conflict";
constexpr const char* kCloseConsolePrompt = "press Enter to close";
constexpr const char* kCloseConsolePadPrompt = "(or A or Start on the controller)";
constexpr const char* kGamepadMappingFile = "controllers/gamecontrollerdb.txt";
constexpr const char* kWindowIconFile = "icons/riftgame.png";  // the picture the programs' icons are made from

int checkLevelFile(const std::string& path) {
    std::vector<std::string> warnings;
    const std::vector<std::string> problems = checkLevel(path, ".", &warnings);
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    // Harmless oddities; they do not change the exit status.
    for (const std::string& warning : warnings) std::printf("warning: %s\n", warning.c_str());
    if (problems.empty()) std::printf("%s: no problems found\n", path.c_str());
    return problems.empty() ? 0 : 1;
}

// The game's picture in the title bar and the task switcher; without the file the
// window system's default stays.
void setWindowIcon(GLFWwindow* window) {
    ImagePixels icon = loadImageRgba(kWindowIconFile);
    if (!icon.loaded()) {
        mainLogger().debug("no window icon: {}", icon.error);
        return;
    }
    GLFWimage image{icon.width, icon.height, icon.rgba.data()};
    glfwSetWindowIcon(window, 1, &image);
}

// Borderless full screen is a full-screen window in the monitor's current mode: the
// window system then leaves the mode alone, and the window takes the monitor's size.
void openBorderlessOn(GLFWmonitor* monitor) {
    Config& config = Config::getInstance();
    const GLFWvidmode* mode = monitor && config.fullscreen_borderless ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return;
    glfwWindowHint(GLFW_RED_BITS, mode->redBits);
    glfwWindowHint(GLFW_GREEN_BITS, mode->greenBits);
    glfwWindowHint(GLFW_BLUE_BITS, mode->blueBits);
    glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);
    config.screen_width = std::clamp(mode->width, Config::kMinWindowSize, Config::kMaxWindowSize);
    config.screen_height = std::clamp(mode->height, Config::kMinWindowSize, Config::kMaxWindowSize);
}

GLFWwindow* openWindow(const CommandLine& commandLine, FocusWatch& focus) {
    const Config& config = Config::getInstance();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_REFRESH_RATE, config.refresh_rate);
    if (commandLine.driver.hiddenWindow) glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    if (commandLine.glDebugOutput) glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);

    GLFWmonitor* monitor = config.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    openBorderlessOn(monitor);
    GLFWwindow* window = glfwCreateWindow(config.screen_width, config.screen_height, kWindowTitle, monitor, nullptr);
    if (!window) return nullptr;
    glfwMakeContextCurrent(window);
    // Set, not left to the driver: some sync by default and some do not.
    glfwSwapInterval(config.vsync ? 1 : 0);
    setWindowIcon(window);
    mainWindow = window;  // endRun may be called before the first exit-key check
    // the right edge of the primary screen, 50 pixels from the top
    if (GLFWmonitor* primary = glfwGetPrimaryMonitor())
        if (const GLFWvidmode* mode = glfwGetVideoMode(primary))
            glfwSetWindowPos(window, mode->width - config.screen_width, 50);
    glfwSetKeyCallback(window, keyCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    // A scripted run's pointer is its script's alone: the real one on a test display moves
    // with other tests' windows (each window that captures it centres it).
    if (!TestDriver::getInstance().playsScript()) glfwSetCursorPosCallback(window, cursorPositionCallback);
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    // The mouse's own motion, without the desktop's pointer acceleration, where the system has it.
    if (glfwRawMouseMotionSupported()) glfwSetInputMode(window, GLFW_RAW_MOUSE_MOTION, GLFW_TRUE);
    // Test runs share one display, where each new window takes the focus from the one
    // before: there, losing it is no player leaving the game.
    if (!TestDriver::getInstance().active()) focus.watch(window);
    return window;
}

// The render targets have the window's size: a window larger than the driver's largest
// texture, render buffer or viewport falls back to the default size.
void fitWindowToDriver(GLFWwindow* window) {
    GLint texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    const GLint largest = std::min({texture, renderbuffer, viewport[0], viewport[1]});
    if (largest <= 0 || !Config::getInstance().limitWindowSize(largest)) return;
    const Config& config = Config::getInstance();
    glfwSetWindowSize(window, config.screen_width, config.screen_height);
}

// A stop before the first frame: the critical line, and the same words where the
// player can read them when the console closes with the game.
int stopAtStartup(int exitCode, const std::string& reason) {
    mainLogger().critical(reason);
    showStopMessage(reason);
    return exitCode;
}

// Set-up of the level run, then frames until the window is asked to close.
void playLevel(GLFWwindow* window, FocusWatch& focus) {
    LevelRun run(&focus);
    while (!glfwWindowShouldClose(window)) run.playFrame(window);
    run.shutdown();
}

// A player with only a controller in hand closes the console with A or Start.
bool padClosesConsole() {
    TestDriver& driver = TestDriver::getInstance();
    if (driver.active()) driver.onWaitPoll();
    return platform::gamepadConfirmPressed();
}

void GLAPIENTRY reportGlDebugMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message,
                                     const void*) {
    if (type == GL_DEBUG_TYPE_ERROR) mainLogger().error(std::string("GL error: ") + message);
}

int playOneRun(int argc, char** argv) {
    setUpConsoleOutput();

    CommandLine commandLine;
    std::string error;
    if (!parseCommandLine(argc, argv, commandLine, error)) {
        std::fprintf(stderr, "riftgame: %s\n%s", error.c_str(), usageText());
        showStopMessage("riftgame: " + error + "\n\nriftgame --help lists the options.");
        return kExitUsage;
    }
    if (commandLine.showHelp) {
        std::printf("%s", usageText());
        return 0;
    }
    if (commandLine.showVersion) {
        std::printf("%s", versionText("riftgame").c_str());
        return 0;
    }
    // Installed as a package, the data lives apart from the program and the player's folder.
    const std::filesystem::path dataFolder = installedDataFolder(runningExecutable());
    if (!dataFolder.empty() && !enterDataFolder(dataFolder, commandLine, error))
        return stopAtStartup(kExitStartupFailure, error);
    if (!commandLine.checkLevelPath.empty()) return checkLevelFile(commandLine.checkLevelPath);
    if (!TestDriver::getInstance().configure(commandLine.driver, error)) {
        std::fprintf(stderr, "riftgame: %s\n", error.c_str());
        showStopMessage("riftgame: " + error);
        return kExitUsage;
    }

    if (!dataFolder.empty()) mainLogger().info("game data from {}", dataFolder.generic_string());
    // The working directory is the data folder in every layout by now.
    loadLayeredSettings(kSettingsFileName);
    if (commandLine.hasLevel) currentLevel = commandLine.level;

    // Before glfwInit, so that a failed start prints GLFW's own reason (no display, no GL).
    glfwSetErrorCallback(errorCallback);
    if (!glfwInit())
        return stopAtStartup(kExitStartupFailure,
                             "the window system could not be initialised; riftgame needs a graphical desktop");
    platform::keepControllerLibraryLoaded();
    platform::watchDisplayConnection(stopOnLostDisplay);
    platform::startGamepads(kGamepadMappingFile);
    FocusWatch focus;
    GLFWwindow* window = openWindow(commandLine, focus);
    if (!window) {
        glfwTerminate();
        return stopAtStartup(kExitStartupFailure,
                             "the game window with an OpenGL 3.3 core context could not be created");
    }
    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK && glewStatus != GLEW_ERROR_NO_GLX_DISPLAY) {
        glfwTerminate();
        return stopAtStartup(kExitStartupFailure,
                             std::string("the OpenGL functions could not be loaded: ") +
                                 reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
    }
    glGetError();  // GLEW's experimental loading leaves a harmless error behind
    if (commandLine.glDebugOutput && GLEW_KHR_debug) {
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        glDebugMessageCallback(reportGlDebugMessage, nullptr);
    }

    fitWindowToDriver(window);
    const Config& config = Config::getInstance();
    glViewport(0, 0, config.screen_width, config.screen_height);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    // A level that cannot be played is the level author's problem (65); anything else
    // that escapes is the game's own fault (71). Neither may look like a level number.
    try {
        playLevel(window, focus);
    } catch (const LevelLoadError& failure) {
        glfwTerminate();
        return stopAtStartup(kExitLevelLoadFailure, failure.what());
    } catch (const std::exception& failure) {
        glfwTerminate();
        return stopOnInternalError(failure.what());
    } catch (...) {
        glfwTerminate();
        return stopOnInternalError("an exception of unknown type");
    }

    // The window goes; the window library stays until the console is closed, for the pads.
    glfwDestroyWindow(window);
    mainWindow = nullptr;
    if (!commandLine.programsFolder.empty() && !writeBuiltPrograms(commandLine.programsFolder, error))
        mainLogger().error(error);
    if (nextLevel == 0) {
        // Without a word the waiting console looks hung.
        if (waitingForConsoleKey()) {
            std::printf("%s\n", kCloseConsolePrompt);
            if (platform::gamepadConnected()) std::printf("%s\n", kCloseConsolePadPrompt);
            std::fflush(stdout);
        }
        waitForOneCharacter(padClosesConsole);
    }
    glfwTerminate();
    return nextLevel;
}

}  // namespace

int runGame(int argc, char** argv) {
    createMainLogger();
    installAbnormalEndHandlers();
    const int exitCode = playOneRun(argc, argv);
    acceptExitCode();
    return exitCode;
}
