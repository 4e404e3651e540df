#include "platform/Gamepads.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <GLFW/glfw3.h>

#include "core/ControllerFilter.h"
#include "core/Logging.h"
#include "core/PadChoice.h"
#include "core/PressTracker.h"
#include "core/Utf8Path.h"

namespace {

// The real pads GLFW numbers, and the scripted one after them.
constexpr int kRealPads = GLFW_JOYSTICK_LAST + 1;
constexpr int kScriptedPad = kRealPads;
constexpr int kPads = kRealPads + 1;

static_assert(kPads <= PadChoice::kMaxPads, "every pad needs a place in the choice");

PadState scripted;
PadChoice padChoice;
// A press of A or Start waits here for gamepadConfirmPressed, whichever pad made it.
PadPresses confirmPresses[kPads];
bool confirmPrimed = false;  // a button already held when the wait began is no answer

bool mappingRefused = false;
// GLFW reads a mapping line into a buffer of 1,024 characters and passes over a longer
// one without a word.
constexpr size_t kLongestMappingLine = 1023;

ControllerFilter controllerFilter;
constexpr const char* kIgnoreVariable = "SDL_GAMECONTROLLER_IGNORE_DEVICES";
constexpr const char* kExceptVariable = "SDL_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT";

// A variable's list, or the text of the file it names as "@file" (SDL's two forms).
std::string listOfVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    if (value[0] != '@') return value;
    std::ifstream file(utf8Path(value + 1));
    if (!file) {
        mainLogger().warn("{} names the file {}, which cannot be read; no pad is left out by it", name, value + 1);
        return {};
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A pad the player's system asked the game to leave alone plays nowhere, as if unplugged.
bool padAllowed(int jid) {
    const char* guid = glfwGetJoystickGUID(jid);
    return controllerFilter.allowsGuid(guid ? guid : "");
}

// A mapping opens with the controller's 32-digit GUID and a comma; GLFW passes over other
// lines without a word, so they are caught here.
bool looksLikeMapping(const std::string& line) {
    if (line.size() < 34 || line[32] != ',') return false;
    for (size_t i = 0; i < 32; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(line[i]))) return false;
    return true;
}
void noteMappingError(int, const char*) { mappingRefused = true; }

void onJoystickChange(int jid, int event) {
    if (event == GLFW_CONNECTED) {
        const char* name = glfwGetGamepadName(jid);
        if (!padAllowed(jid))
            mainLogger().info("game controller left alone ({} or {}): {}", kIgnoreVariable, kExceptVariable,
                              glfwGetJoystickName(jid) ? glfwGetJoystickName(jid) : "(no name)");
        else if (glfwJoystickIsGamepad(jid))
            mainLogger().info("game controller connected: {}", name ? name : "(no name)");
        else
            mainLogger().info("joystick connected without a gamepad mapping: {}",
                              glfwGetJoystickName(jid) ? glfwGetJoystickName(jid) : "(no name)");
    } else if (event == GLFW_DISCONNECTED) {
        mainLogger().info("game controller disconnected");
    }
}

bool readPad(int pad, PadState& state) {
    if (pad == kScriptedPad) {
        state = scripted;
        return scripted.connected;
    }
    GLFWgamepadstate raw;
    if (!glfwJoystickIsGamepad(pad) || !padAllowed(pad) || !glfwGetGamepadState(pad, &raw)) {
        state = PadState();
        return false;
    }
    state.connected = true;
    for (int b = 0; b < PadState::kButtons; ++b) state.buttons[b] = raw.buttons[b] == GLFW_PRESS;
    for (int a = 0; a < PadState::kAxes; ++a) state.axes[a] = std::isfinite(raw.axes[a]) ? raw.axes[a] : 0.0f;
    return true;
}

}  // namespace

namespace platform {

int addGamepadMappings(const std::string& text, const std::string& origin) {
    // GLFW reports a refused line through the error callback; one refused line must not
    // cost the others, so the lines go one by one.
    GLFWerrorfun previous = glfwSetErrorCallback(noteMappingError);
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0, refused = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // SDL's stand-in for every XInput pad; GLFW maps XInput pads itself.
        if (line.rfind("xinput,", 0) == 0) continue;
        mappingRefused = false;
        if (line.size() > kLongestMappingLine || !looksLikeMapping(line) || !glfwUpdateGamepadMappings(line.c_str()) ||
            mappingRefused) {
            ++refused;
            mainLogger().warn("{} line {}: not a usable controller mapping, skipped", origin, lineNumber);
        }
    }
    glfwSetErrorCallback(previous);
    return refused;
}

int startGamepads(const std::string& mappingFile) {
    controllerFilter = ControllerFilter(listOfVariable(kIgnoreVariable), listOfVariable(kExceptVariable));
    for (const std::string& entry : controllerFilter.unreadableEntries())
        mainLogger().warn("{} or {}: \"{}\" is no vendor/product pair (such as 0x28de/0x1142), skipped",
                          kIgnoreVariable, kExceptVariable, entry);
    int refused = 0;
    std::ifstream file(utf8Path(mappingFile));
    if (file) {
        std::stringstream text;
        text << file.rdbuf();
        refused += addGamepadMappings(text.str(), mappingFile);
    } else {
        mainLogger().warn("cannot open {}; game controllers use the window library's own mappings", mappingFile);
    }
    // The systems that remap controllers for their players (handhelds, game launchers) set
    // this; loaded last, its mappings replace the database's.
    if (const char* own = std::getenv("SDL_GAMECONTROLLERCONFIG"))
        refused += addGamepadMappings(own, "SDL_GAMECONTROLLERCONFIG");
    glfwSetJoystickCallback(onJoystickChange);
    for (int pad = 0; pad < kRealPads; ++pad)
        if (glfwJoystickIsGamepad(pad)) onJoystickChange(pad, GLFW_CONNECTED);
    return refused;
}

void setScriptedPad(const PadState& state) {
    scripted = state;
}

PadState readGamepads() {
    PadState now[kPads];
    for (int pad = 0; pad < kPads; ++pad) readPad(pad, now[pad]);
    const int current = padChoice.update(now, kPads);
    return current >= 0 ? now[current] : PadState();
}

bool gamepadConnected() {
    if (scripted.connected) return true;
    for (int pad = 0; pad < kRealPads; ++pad)
        if (glfwJoystickIsGamepad(pad) && padAllowed(pad)) return true;
    return false;
}

bool gamepadConfirmPressed() {
    bool pressed = false;
    for (int pad = 0; pad < kPads; ++pad) {
        PadState state;
        readPad(pad, state);
        PadPresses& presses = confirmPresses[pad];
        presses.read(state);
        if (presses.pressed(GLFW_GAMEPAD_BUTTON_A) || presses.pressed(GLFW_GAMEPAD_BUTTON_START)) pressed = true;
    }
    const bool primed = confirmPrimed;
    confirmPrimed = true;
    return primed && pressed;
}

}  // namespace platform
