/*
 * Parses input scripts into per-frame and time-stamped events, replaces the frame clock, delivers
 * events through the game's own input callbacks, takes screenshots and records real sessions as
 * scripts a later run can replay. Two counters advance on their own: clockFrame at each clock
 * read, pollFrame at each event poll. gameTime, set at the latest clock read, decides which
 * time-stamped events the next poll delivers. A recording is built in memory from the wrapped
 * callbacks, the clock reads and the pad states, and is appended to its file at every clock read.
 * configure must run before any of it, because it loads the script and sets whether the driver is
 * active at all.
 */
#include "app/driver/TestDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/GameState.h"
#include "core/Input.h"
#include "core/Logging.h"
#include "core/ProgramState.h"
#include "platform/Gamepads.h"
#include "platform/PngWriter.h"
#include "core/Utf8Path.h"
#include "world/Physics.h"

namespace {

// Pairs a script's key name with its GLFW code, for keys that are neither a letter, a digit nor F1
// to F25.
struct NamedKey {
    const char* name;
    int code;
};

// Searched both ways: name to code while parsing, code to name while recording; a key missing here
// is written as its bare decimal code.
const NamedKey kNamedKeys[] = {
    {"SPACE", GLFW_KEY_SPACE},       {"ESCAPE", GLFW_KEY_ESCAPE}, {"ENTER", GLFW_KEY_ENTER},
    {"LEFT_SHIFT", GLFW_KEY_LEFT_SHIFT}, {"TAB", GLFW_KEY_TAB},   {"BACKSPACE", GLFW_KEY_BACKSPACE},
    {"UP", GLFW_KEY_UP},             {"DOWN", GLFW_KEY_DOWN},     {"LEFT", GLFW_KEY_LEFT},
    {"RIGHT", GLFW_KEY_RIGHT},       {"LEFT_CONTROL", GLFW_KEY_LEFT_CONTROL},
};

// The script's names of a pad's buttons and axes, in GLFW's order.
const char* const kPadButtonNames[PadState::kButtons] = {
    "A",     "B",     "X",         "Y",          "LEFT_BUMPER", "RIGHT_BUMPER", "BACK",     "START",
    "GUIDE", "LEFT_THUMB", "RIGHT_THUMB", "DPAD_UP", "DPAD_RIGHT", "DPAD_DOWN", "DPAD_LEFT"};
// A name's index here is the axis index stored in ScriptEvent::code and used to index
// PadState::axes; the button table works the same way.
const char* const kPadAxisNames[PadState::kAxes] = {"LEFT_X",  "LEFT_Y",       "RIGHT_X",
                                                    "RIGHT_Y", "LEFT_TRIGGER", "RIGHT_TRIGGER"};

// Exact, case-sensitive match; -1 when absent, which parseScript turns into an "unknown" message.
int indexOfName(const char* const* names, int count, const std::string& name) {
    for (int i = 0; i < count; ++i)
        if (name == names[i]) return i;
    return -1;
}

// A fixed frame time written with a few digits (0.0166667) sums to a hair either side
// of the time a script writes (@1.3333): such an event still belongs to that frame.
constexpr double kTimeSlack = 1e-4;

// A time stamp: a plain non-negative number of seconds.
bool parseSeconds(const char* text, double& seconds) {
    char* end = nullptr;
    seconds = std::strtod(text, &end);
    // strtod must consume the whole text, so "1.5s" or an empty stamp fails; a NaN fails both
    // range comparisons and is refused as well.
    return end != text && *end == '\0' && seconds >= 0.0 && seconds <= 1e6;
}

// The window system's callbacks, wrapped while a session is recorded.
GLFWkeyfun forwardKey = nullptr;
GLFWmousebuttonfun forwardMouse = nullptr;
GLFWcursorposfun forwardCursor = nullptr;

void recordingKeyCallback(GLFWwindow* w, int key, int scancode, int action, int mods) {
    // The window system's poll of frame N runs before onEventPoll increments pollFrame, so the
    // event is written under N, and a replay delivers it at that same frame's poll.
    TestDriver::getInstance().recordKey(key, action);
    if (forwardKey) forwardKey(w, key, scancode, action, mods);
}
void recordingMouseCallback(GLFWwindow* w, int button, int action, int mods) {
    TestDriver::getInstance().recordMouse(button, action);
    if (forwardMouse) forwardMouse(w, button, action, mods);
}
void recordingCursorCallback(GLFWwindow* w, double x, double y) {
    TestDriver::getInstance().recordCursor(x, y);
    if (forwardCursor) forwardCursor(w, x, y);
}

}  // namespace

// Created on first use and never destroyed, so it stays usable up to the program's exit.
TestDriver& TestDriver::getInstance() {
    static TestDriver* instance = new TestDriver();
    return *instance;
}

// Checks run in order: single character, F-number, named key, bare number. "a" gives 'A' (65); "7"
// is the digit key '7' (55), not code 7; "F3" gives GLFW_KEY_F1 + 2; "65" passes only the numeric
// check and gives 65 if below Input::kSlots.
int TestDriver::keyCodeFromName(const std::string& name) {
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;  // GLFW uses ASCII for these
    }
    // "F0", "F26" or "F" followed by letters fail here and later, so they come out as -1; a lone
    // "F" was already taken as the letter.
    if (name.size() >= 2 && name[0] == 'F' && name.find_first_not_of("0123456789", 1) == std::string::npos) {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 25) return GLFW_KEY_F1 + n - 1;
    }
    for (const NamedKey& key : kNamedKeys)
        if (name == key.name) return key.code;
    // A bare number stands for a raw key code, accepted only if it fits Input::kSlots.
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
        int code = std::atoi(name.c_str());
        if (code >= 0 && code < Input::kSlots) return code;
    }
    return -1;
}

// Letters come out upper-case, F-keys as "F" plus their number, named keys by the table; any other
// code as its decimal number.
std::string TestDriver::keyNameFromCode(int code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
    if (code >= GLFW_KEY_F1 && code <= GLFW_KEY_F25) return "F" + std::to_string(code - GLFW_KEY_F1 + 1);
    for (const NamedKey& key : kNamedKeys)
        if (code == key.code) return key.name;
    return std::to_string(code);
}

// Reads line by line; the first word is a frame number or an @time, the second the event kind, and
// the rest depends on the kind. The first bad line stops the parse, but events of earlier lines
// stay in out and timed.
bool TestDriver::parseScript(const std::string& text, std::map<uint32_t, std::vector<ScriptEvent>>& out,
                             std::string& error, std::vector<ScriptEvent>* timed) {
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // '#' cuts the line wherever it stands, so a comment may follow an event on the same line.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frameText, kind;
        // A line of only spaces or only a comment has no first word and is skipped.
        if (!(words >> frameText)) continue;  // blank line
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        // time stays -1 for a numbered line; the dt and steps checks and the final routing tell
        // frame events from timed ones by its sign.
        ScriptEvent event{};
        uint32_t frame = 0;
        if (frameText[0] == '@') {
            if (!timed) return fail("time-stamped events are not accepted here");
            if (!parseSeconds(frameText.c_str() + 1, event.time))
                return fail("time in seconds expected after @, got \"" + frameText + "\"");
        } else {
            // Only digits and at most nine of them, so stoul cannot throw and the value always
            // fits uint32_t (999999999 at most).
            if (frameText.find_first_not_of("0123456789") != std::string::npos || frameText.size() > 9)
                return fail("frame number expected, got \"" + frameText + "\"");
            frame = static_cast<uint32_t>(std::stoul(frameText));
        }
        if (!(words >> kind)) return fail("event kind expected");
        if (kind == "key" || kind == "mouse") {
            std::string action, target;
            if (!(words >> action >> target)) return fail(kind + " needs press|release and a target");
            if (action == "press") event.action = GLFW_PRESS;
            else if (action == "release") event.action = GLFW_RELEASE;
            else return fail("press or release expected, got \"" + action + "\"");
            if (kind == "key") {
                event.kind = ScriptEvent::Kind::Key;
                event.code = keyCodeFromName(target);
                if (event.code < 0) return fail("unknown key \"" + target + "\"");
            } else {
                event.kind = ScriptEvent::Kind::Mouse;
                // One digit from 0 to 7, GLFW's eight mouse buttons.
                if (target.size() != 1 || target[0] < '0' || target[0] > '7')
                    return fail("mouse button 0-7 expected, got \"" + target + "\"");
                event.code = target[0] - '0';
            }
        } else if (kind == "cursor") {
            event.kind = ScriptEvent::Kind::Cursor;
            if (!(words >> event.x >> event.y)) return fail("cursor needs x and y");
        } else if (kind == "pad") {
            std::string what;
            if (!(words >> what)) return fail("pad needs connect, disconnect, axis, press or release");
            if (what == "connect" || what == "disconnect") {
                event.kind = ScriptEvent::Kind::PadConnection;
                // The connection reuses action: press means plugged in, release means unplugged,
                // as deliver reads it.
                event.action = what == "connect" ? GLFW_PRESS : GLFW_RELEASE;
            } else if (what == "axis") {
                std::string name;
                event.kind = ScriptEvent::Kind::PadAxis;
                if (!(words >> name >> event.x)) return fail("pad axis needs an axis and a value");
                event.code = indexOfName(kPadAxisNames, PadState::kAxes, name);
                if (event.code < 0) return fail("unknown pad axis \"" + name + "\"");
                // Written as a negated range so that a value failing both comparisons, such as
                // NaN, is refused too.
                if (!(event.x >= -1.0 && event.x <= 1.0)) return fail("pad axis value -1..1 expected");
            } else if (what == "press" || what == "release") {
                std::string name;
                event.kind = ScriptEvent::Kind::PadButton;
                event.action = what == "press" ? GLFW_PRESS : GLFW_RELEASE;
                if (!(words >> name)) return fail("pad " + what + " needs a button");
                event.code = indexOfName(kPadButtonNames, PadState::kButtons, name);
                if (event.code < 0) return fail("unknown pad button \"" + name + "\"");
            } else {
                return fail("pad connect, disconnect, axis, press or release expected, got \"" + what + "\"");
            }
        } else if (kind == "dt") {
            // frameClock reads dt only from the per-frame map, so a dt under a time stamp would
            // never be used.
            if (event.time >= 0.0) return fail("dt belongs to a frame, not to a time");
            event.kind = ScriptEvent::Kind::FrameTime;
            if (!(words >> event.x) || !(event.x >= 0.0) || event.x > 3600.0)
                return fail("dt needs a duration in seconds");
        } else if (kind == "steps") {
            if (event.time >= 0.0) return fail("steps belong to a frame, not to a time");
            event.kind = ScriptEvent::Kind::PhysicsSteps;
            // The count goes to Physics::replayedSteps when the frame is delivered; 1 to 1000
            // only.
            if (!(words >> event.code) || event.code < 1 || event.code > 1000)
                return fail("steps needs a number of steps (1-1000)");
        } else {
            return fail("unknown event \"" + kind + "\"");
        }
        // timed cannot be null here: a time stamp without it has already failed.
        if (event.time >= 0.0)
            timed->push_back(event);
        else
            out[frame].push_back(event);
    }
    if (timed) {
        // stable_sort keeps file order among events with equal times.
        std::stable_sort(timed->begin(), timed->end(),
                         [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    }
    return true;
}

// Script and timed events are replaced on each call; the frame counters, game time and unflushed
// recording are left as they are.
bool TestDriver::configure(const TestDriverOptions& options, std::string& error) {
    opts = options;
    script.clear();
    timedScript.clear();
    nextTimedEvent = 0;
    scriptHasFrameTimes = false;
    if (!opts.scriptPath.empty()) {
        std::ifstream file(utf8Path(opts.scriptPath));
        if (!file) {
            error = "cannot open input script " + opts.scriptPath;
            return false;
        }
        std::stringstream text;
        text << file.rdbuf();
        if (!parseScript(text.str(), script, error, &timedScript)) {
            error = opts.scriptPath + ": " + error;
            return false;
        }
        // One dt line anywhere switches frameClock to summing dt values for the whole run.
        for (const auto& [frame, events] : script)
            for (const ScriptEvent& e : events)
                if (e.kind == ScriptEvent::Kind::FrameTime) scriptHasFrameTimes = true;
    }
    // Any test option at all makes the driver active; with none, the core never routes through it.
    isActive = opts.fixedFrameTime > 0.0 || !opts.scriptPath.empty() || !opts.screenshots.empty() ||
               opts.frameLimit > 0 || !opts.recordPath.empty() || opts.hiddenWindow || opts.noDraw ||
               opts.fault != TestDriverOptions::Fault::None;
    // Must follow the isActive assignment, because replacesClock reads it.
    GameState::getInstance().repeatableRandomness = replacesClock();
    return true;
}

// Frame 0's clock becomes the zero of game time: with fixed dt 0.02, frame 0 reads 0.02, so frame
// 3's clock 0.08 is game time 0.06.
double TestDriver::onClockRead(double realTime) {
    const uint32_t frame = clockFrame;
    // frameClock increments clockFrame, so the frame number is taken before the call.
    const double now = frameClock(realTime);
    if (frame == 0) firstClock = now;
    gameTime = now - firstClock;
    return now;
}

// Returns script dt sums when the script has any, else multiples of the fixed frame time, else the
// real clock; recording happens in every case.
double TestDriver::frameClock(double realTime) {
    const uint32_t frame = clockFrame++;
    if (!opts.recordPath.empty()) {
        // Wrapping waits for a current window, and wrapCallbacksForRecording returns at once after
        // its first success.
        wrapCallbacksForRecording(glfwGetCurrentContext());
        char line[96];  // full precision: replays must see the very same clock
        // The steps the previous frame's world took depend on the machine's speed too.
        const int steps = Physics::getInstance().lastSteps;
        // Frame N-1's physics update has set lastSteps by the time frame N reads its clock, so the
        // count is written under N-1.
        if (frame > 0 && steps > 0) {
            std::snprintf(line, sizeof line, "%u steps %d\n", frame - 1, steps);
            recording += line;
        }
        // lastRealTime starts at 0, so frame 0's dt is the whole real time so far: a first read of
        // 12.5 writes "0 dt 12.5"; game time still starts at 0 on replay, as it counts from frame
        // 0's clock.
        std::snprintf(line, sizeof line, "%u dt %.17g\n", frame, realTime - lastRealTime);
        recording += line;
        lastRealTime = realTime;
        flushRecording();
    }
    // Each frame adds its own dt lines: dt 0.1 at frame 0 and 0.05 at frame 1 give clocks 0.1 and
    // 0.15; a frame with no dt line repeats the previous clock and so lasts zero seconds.
    if (scriptHasFrameTimes) {
        auto it = script.find(frame);
        if (it != script.end())
            for (const ScriptEvent& e : it->second)
                if (e.kind == ScriptEvent::Kind::FrameTime) scriptedTime += e.x;
        return scriptedTime;
    }
    // Multiplied rather than summed, so no rounding builds up: with 1/60, frame 59 reads one
    // second up to a single rounding.
    if (opts.fixedFrameTime > 0.0) return opts.fixedFrameTime * (frame + 1);
    return realTime;
}

// Order of work: record the previous frame's pad, screenshot the previous frame, check the frame
// limit, cause the fault, then deliver this frame's numbered events and the timed ones now due.
void TestDriver::onEventPoll(GLFWwindow* window) {
    const uint32_t frame = pollFrame++;
    // The pad the previous frame played with; written now, when that frame's read is done.
    if (!opts.recordPath.empty() && frame > 0) recordPad(frame - 1, Input::getInstance().pad);
    // What the previous frame showed is still in the back buffer at this point.
    if (frame > 0) {
        auto shot = opts.screenshots.find(frame - 1);
        if (shot != opts.screenshots.end()) takeScreenshot(frame - 1, shot->second);
    }
    // With a limit of N, frames 0 to N-1 are played; the run ends at frame N's poll, after frame
    // N-1's screenshot has been taken.
    if (opts.frameLimit > 0 && frame >= opts.frameLimit) {
        endRun(nextLevel);  // the exit code stays whatever the run has set
        return;
    }
    if (opts.fault != TestDriverOptions::Fault::None && frame == opts.faultFrame) causeFault(frame);
    // Cleared each frame, so a steps line holds only for the frame it names.
    Physics::getInstance().replayedSteps = 0;
    auto it = script.find(frame);
    if (it != script.end())
        for (const ScriptEvent& e : it->second) deliver(window, e);
    // A frame that lasted longer than the gap between events delivers them all at once, in order.
    while (nextTimedEvent < timedScript.size() && timedScript[nextTimedEvent].time <= gameTime + kTimeSlack)
        deliver(window, timedScript[nextTimedEvent++]);
}

// pollFrame - 1 is the frame just polled: a screenshot at 10 makes frame 10 draw, and frame 11's
// poll reads it back.
bool TestDriver::drawsFrame() const {
    if (!isActive || !opts.noDraw) return true;
    return pollFrame > 0 && opts.screenshots.count(pollFrame - 1) > 0;
}

// Only pad events are delivered, so no window is needed; key, mouse and cursor events of these
// frames are dropped.
void TestDriver::onWaitPoll() {
    auto it = script.find(pollFrame++);
    if (it == script.end()) return;
    for (const ScriptEvent& e : it->second)
        if (e.kind == ScriptEvent::Kind::PadButton || e.kind == ScriptEvent::Kind::PadAxis ||
            e.kind == ScriptEvent::Kind::PadConnection)
            deliver(nullptr, e);
}

void TestDriver::causeFault(uint32_t frame) {
    if (opts.fault == TestDriverOptions::Fault::Abort) std::abort();
    throw std::runtime_error("test fault: an exception thrown on purpose in frame " + std::to_string(frame));
}

// Scripted keys, mouse and cursor go through the same callbacks the window system calls, so the
// game cannot tell them from real input.
void TestDriver::deliver(GLFWwindow* window, const ScriptEvent& e) {
    switch (e.kind) {
        case ScriptEvent::Kind::Key: keyCallback(window, e.code, 0, e.action, 0); break;
        case ScriptEvent::Kind::Mouse: mouseButtonCallback(window, e.code, e.action, 0); break;
        case ScriptEvent::Kind::Cursor: cursorPositionCallback(window, e.x, e.y); break;
        case ScriptEvent::Kind::FrameTime: break;  // used by the clock
        case ScriptEvent::Kind::PhysicsSteps: Physics::getInstance().replayedSteps = e.code; break;
        case ScriptEvent::Kind::PadConnection:
            // A connect while already connected changes nothing; a disconnect resets the pad to
            // its default, unplugged state.
            if (e.action == GLFW_PRESS && !scriptedPad.connected) {
                scriptedPad = PadState();
                scriptedPad.connected = true;
            } else if (e.action == GLFW_RELEASE) {
                scriptedPad = PadState();
            }
            platform::setScriptedPad(scriptedPad);
            break;
        case ScriptEvent::Kind::PadButton:
        case ScriptEvent::Kind::PadAxis:
            // Using a pad that nobody plugged in plugs it in.
            if (!scriptedPad.connected) {
                scriptedPad = PadState();
                scriptedPad.connected = true;
            }
            // Button and axis indices were checked against the name tables at parse time, so they
            // are always in range here.
            if (e.kind == ScriptEvent::Kind::PadButton)
                scriptedPad.buttons[e.code] = e.action == GLFW_PRESS;
            else
                scriptedPad.axes[e.code] = static_cast<float>(e.x);
            platform::setScriptedPad(scriptedPad);
            break;
    }
}

// Each glfwSet*Callback returns the callback it replaces, which is kept so every event still
// reaches the game after being recorded.
void TestDriver::wrapCallbacksForRecording(GLFWwindow* window) {
    if (callbacksWrapped || !window) return;
    callbacksWrapped = true;
    forwardKey = glfwSetKeyCallback(window, recordingKeyCallback);
    forwardMouse = glfwSetMouseButtonCallback(window, recordingMouseCallback);
    // Real pointer reports reach a scripted run neither way (GameMain.cpp).
    if (!playsScript()) forwardCursor = glfwSetCursorPosCallback(window, recordingCursorCallback);
}

void TestDriver::takeScreenshot(uint32_t frame, const std::string& path) {
    int width = 0, height = 0;
    // Sized from the framebuffer in pixels, which can differ from the window's size in screen
    // coordinates.
    glfwGetFramebufferSize(glfwGetCurrentContext(), &width, &height);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The front buffer reads back black on Mesa's software GLX; the swap leaves the
    // back buffer holding the frame just shown, and nothing has drawn into it since.
    glReadBuffer(GL_BACK);
    // Rows packed without padding: a width of 101 gives 303-byte rows, which the default alignment
    // of 4 would pad to 304.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top
    std::vector<uint8_t> flipped(pixels.size());
    const size_t row = static_cast<size_t>(width) * 3;
    // Row y of the read goes to row height - 1 - y, so the PNG's first row is the top of the
    // picture.
    for (int y = 0; y < height; ++y)
        std::copy(pixels.begin() + y * row, pixels.begin() + (y + 1) * row, flipped.begin() + (height - 1 - y) * row);
    if (writePng(path, width, height, 3, flipped))
        mainLogger().info("screenshot of frame " + std::to_string(frame) + " written to " + path);
    else
        mainLogger().error("cannot write screenshot " + path);
}

void TestDriver::recordKey(int key, int action) {
    // Repeats are dropped, since press and release alone rebuild the key's state; a negative key
    // is GLFW_KEY_UNKNOWN and has no name to write.
    if (action == GLFW_REPEAT || key < 0) return;
    recording += std::to_string(pollFrame) + " key " + (action == GLFW_PRESS ? "press " : "release ") +
                 keyNameFromCode(key) + "\n";
}

void TestDriver::recordMouse(int button, int action) {
    recording += std::to_string(pollFrame) + " mouse " + (action == GLFW_PRESS ? "press " : "release ") +
                 std::to_string(button) + "\n";
}

void TestDriver::recordCursor(double x, double y) {
    char line[96];
    // %.17g writes every digit of a double, so a replay delivers exactly the recorded position.
    std::snprintf(line, sizeof line, "%u cursor %.17g %.17g\n", pollFrame, x, y);
    recording += line;
}

void TestDriver::recordPad(uint32_t frame, const PadState& pad) {
    const std::string at = std::to_string(frame) + " pad ";
    // A change of connection resets the recorded pad the same way deliver resets the scripted one,
    // so after a reconnect every button and axis off its default is written again.
    if (pad.connected != recordedPad.connected) {
        recording += at + (pad.connected ? "connect\n" : "disconnect\n");
        recordedPad = PadState();
        recordedPad.connected = pad.connected;
    }
    if (!pad.connected) return;
    for (int b = 0; b < PadState::kButtons; ++b)
        if (pad.buttons[b] != recordedPad.buttons[b])
            recording += at + (pad.buttons[b] ? "press " : "release ") + kPadButtonNames[b] + "\n";
    for (int a = 0; a < PadState::kAxes; ++a) {
        if (pad.axes[a] == recordedPad.axes[a]) continue;
        char value[32];  // a float's every digit: the replay sees the very same value
        std::snprintf(value, sizeof value, "%.9g", static_cast<double>(pad.axes[a]));
        recording += at + "axis " + kPadAxisNames[a] + " " + value + "\n";
    }
    recordedPad = pad;
}

// truncated is static: only the first flush of the program empties the file, and every later one
// appends what has been gathered since.
void TestDriver::flushRecording() {
    // Appended as the session goes, so a crash still leaves the steps that led to it.
    static bool truncated = false;
    std::ofstream file(utf8Path(opts.recordPath), truncated ? std::ios::app : std::ios::trunc);
    truncated = true;
    file << recording;
    recording.clear();
}
