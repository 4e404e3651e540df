// Reproducible runs for tests and bug reports: a fixed frame time, scripted
// input, screenshots, a frame limit, recording of real sessions and frames played
// without drawing. The core calls it at the frame clock read and the event poll, and
// the level run asks it whether to draw the frame; with no test option given it is
// inactive and normal play never touches it.
// The script format is described once, in kScriptFormatHelp below ("riftgame --help").
// Events of frame N are delivered through the input callbacks during frame N's
// event poll, in file order; a time-stamped event (@<seconds>) goes to the first
// frame whose game time (frame 0 = 0 s) has reached it, after that frame's numbered
// ones, in time order. Time-stamped scripts play alike at any frame time, and with
// the real clock.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Input.h"

struct GLFWwindow;

// The input-script format as "riftgame --help" prints it.
inline constexpr const char kScriptFormatHelp[] =
    "input script: one event per line, '#' starts a comment, frames count from 0:\n"
    "  <frame> key <press|release> <A-Z|0-9|SPACE|ESCAPE|ENTER|LEFT_SHIFT|F1-F12|code>\n"
    "  <frame> mouse <press|release> <0 left|1 right|2 middle>\n"
    "  <frame> cursor <x> <y>\n"
    "  <frame> dt <seconds>       (duration of that frame; recordings use it)\n"
    "  <frame> steps <n>          (physics steps that frame took; recordings use it)\n"
    "  <frame> pad <connect|disconnect>   (a game controller plugged in or out)\n"
    "  <frame> pad axis <LEFT_X|LEFT_Y|RIGHT_X|RIGHT_Y|LEFT_TRIGGER|RIGHT_TRIGGER> <value -1..1>\n"
    "          (sticks: y grows towards the player; triggers rest at -1)\n"
    "  <frame> pad <press|release> <A|B|X|Y|LEFT_BUMPER|RIGHT_BUMPER|BACK|START|GUIDE|\n"
    "          LEFT_THUMB|RIGHT_THUMB|DPAD_UP|DPAD_RIGHT|DPAD_DOWN|DPAD_LEFT>\n"
    "          (a pad event connects the pad if the script has not)\n"
    "  @<seconds> key|mouse|cursor|pad ...  (in the first frame whose game time reaches it)\n";

struct TestDriverOptions {
    double fixedFrameTime = 0.0;                        // seconds; 0 = real clock
    std::string scriptPath;                             // input script to play
    std::map<uint32_t, std::string> screenshots;        // frame -> PNG path
    uint32_t frameLimit = 0;                            // 0 = no limit
    std::string recordPath;                             // write the session here
    bool hiddenWindow = false;
    // Frames are played without drawing, except those a screenshot names: for long scripted
    // runs whose verdict is the game's state, not the picture.
    bool noDraw = false;
    // A fault caused on purpose at the event poll of faultFrame (tests of how the game
    // stops on its own errors): an exception out of the frame loop, or abort().
    enum class Fault { None, Throw, Abort } fault = Fault::None;
    uint32_t faultFrame = 0;
};

struct ScriptEvent {
    enum class Kind { Key, Mouse, Cursor, FrameTime, PhysicsSteps, PadButton, PadAxis, PadConnection } kind;
    int code = 0;      // key code or button; physics steps; a pad's button or axis (GLFW_GAMEPAD_*)
    int action = 0;    // GLFW_PRESS / GLFW_RELEASE; for a pad's connection GLFW_PRESS = plugged in
    double x = 0.0, y = 0.0;  // x: a pad axis's value
    double time = -1.0;  // seconds of game time for a time-stamped event; -1 for a frame's event
};

class TestDriver {
public:
    static TestDriver& getInstance();

    // Parses "--fixed-dt", "--script", "--screenshot", "--frames", "--record", "--hidden", "--no-draw".
    // Returns false with a message in error for a malformed option.
    bool configure(const TestDriverOptions& options, std::string& error);
    bool active() const { return isActive; }
    bool playsScript() const { return !opts.scriptPath.empty(); }
    // True when the game's clock is made up (a fixed frame time, a script's frame times):
    // then it is not the machine's, and nothing may judge the machine by it.
    bool replacesClock() const { return isActive && (opts.fixedFrameTime > 0.0 || scriptHasFrameTimes); }
    const TestDriverOptions& options() const { return opts; }
    // Whether the frame whose events were polled last is drawn (always, without --no-draw).
    bool drawsFrame() const;

    // Frame clock: returns the time the game should see.
    double onClockRead(double realTime);
    // Event poll, right after the window system's poll of this frame.
    void onEventPoll(GLFWwindow* window);
    // After the last frame, while the game waits for the player to close the console: the
    // script's pad events of the frames after the last, one frame per call.
    void onWaitPoll();

    // Script text -> events per frame and time-stamped events (in time order, or refused
    // when timed is null); false with a line-numbered message on a bad line.
    static bool parseScript(const std::string& text, std::map<uint32_t, std::vector<ScriptEvent>>& out,
                            std::string& error, std::vector<ScriptEvent>* timed = nullptr);
    static int keyCodeFromName(const std::string& name);
    static std::string keyNameFromCode(int code);

    // Recording hooks, used by the wrapped window-system callbacks.
    void recordKey(int key, int action);
    void recordMouse(int button, int action);
    void recordCursor(double x, double y);
    // The pad the frame played with, compared with the one before it.
    void recordPad(uint32_t frame, const PadState& pad);

private:
    TestDriver() = default;
    double frameClock(double realTime);
    void deliver(GLFWwindow* window, const ScriptEvent& event);
    [[noreturn]] void causeFault(uint32_t frame);
    void takeScreenshot(uint32_t frame, const std::string& path);
    void flushRecording();
    void wrapCallbacksForRecording(GLFWwindow* window);

    bool isActive = false;
    TestDriverOptions opts;
    std::map<uint32_t, std::vector<ScriptEvent>> script;
    std::vector<ScriptEvent> timedScript;  // by time; delivered up to nextTimedEvent
    size_t nextTimedEvent = 0;
    double firstClock = 0.0;               // the clock of frame 0: game time counts from it
    double gameTime = 0.0;                 // of the frame whose clock was read last
    bool scriptHasFrameTimes = false;
    uint32_t clockFrame = 0;   // frames whose clock has been read
    uint32_t pollFrame = 0;    // frames whose poll has run
    double scriptedTime = 0.0;
    double lastRealTime = 0.0;
    bool callbacksWrapped = false;
    std::string recording;
    PadState scriptedPad;   // what the script's pad events have made of the pad so far
    PadState recordedPad;   // the pad as the recording has it so far
};
