// Reproducible runs for tests and bug reports: a fixed frame time, scripted
// input, screenshots, a frame limit and recording of real sessions. The core
// calls it at exactly two points, the frame clock read and the event poll;
// with no test option given it is inactive and normal play never touches it.
// The input-script format is described once, in kScriptFormatHelp below.
// Events of frame N are delivered through the input callbacks during frame N's
// event poll, in file order.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct GLFWwindow;

// The input-script format as "riftgame --help" prints it.
inline constexpr const char kScriptFormatHelp[] =
    "input script: one event per line, '#' starts a comment, frames count from 0:\n"
    "  <frame> key <press|release> <A-Z|0-9|SPACE|ESCAPE|ENTER|LEFT_SHIFT|F1-F12|code>\n"
    "  <frame> mouse <press|release> <0 left|1 right|2 middle>\n"
    "  <frame> cursor <x> <y>\n"
    "  <frame> dt <seconds>       (duration of that frame; recordings use it)\n";

struct TestDriverOptions {
    double fixedFrameTime = 0.0;                        // seconds; 0 = real clock
    std::string scriptPath;                             // input script to play
    std::map<uint32_t, std::string> screenshots;        // frame -> PNG path
    uint32_t frameLimit = 0;                            // 0 = no limit
    std::string recordPath;                             // write the session here
    bool hiddenWindow = false;
};

struct ScriptEvent {
    enum class Kind { Key, Mouse, Cursor, FrameTime } kind;
    int code = 0;      // key code or button
    int action = 0;    // GLFW_PRESS / GLFW_RELEASE
    double x = 0.0, y = 0.0;
};

class TestDriver {
public:
    static TestDriver& getInstance();

    // Parses "--fixed-dt", "--script", "--screenshot", "--frames", "--record", "--hidden".
    // Returns false with a message in error for a malformed option.
    bool configure(const TestDriverOptions& options, std::string& error);
    bool active() const { return isActive; }
    const TestDriverOptions& options() const { return opts; }

    // Frame clock: returns the time the game should see.
    double onClockRead(double realTime);
    // Event poll, right after the window system's poll of this frame.
    void onEventPoll(GLFWwindow* window);

    // Script text -> events per frame; false with a line-numbered message on a bad line.
    static bool parseScript(const std::string& text, std::map<uint32_t, std::vector<ScriptEvent>>& out,
                            std::string& error);
    static int keyCodeFromName(const std::string& name);
    static std::string keyNameFromCode(int code);

    // Recording hooks, used by the wrapped window-system callbacks.
    void recordKey(int key, int action);
    void recordMouse(int button, int action);
    void recordCursor(double x, double y);

private:
    TestDriver() = default;
    void takeScreenshot(uint32_t frame, const std::string& path);
    void flushRecording();
    void wrapCallbacksForRecording(GLFWwindow* window);

    bool isActive = false;
    TestDriverOptions opts;
    std::map<uint32_t, std::vector<ScriptEvent>> script;
    bool scriptHasFrameTimes = false;
    uint32_t clockFrame = 0;   // frames whose clock has been read
    uint32_t pollFrame = 0;    // frames whose poll has run
    double scriptedTime = 0.0;
    double lastRealTime = 0.0;
    bool callbacksWrapped = false;
    std::string recording;
};
