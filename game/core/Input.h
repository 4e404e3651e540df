// Keyboard, mouse-button and cursor state, filled by the window-system
// callbacks during event polling, and the state of the pad used last (read once
// per frame after the poll). Actions turns them into what the player asks for.
#pragma once
#include <cstdint>

struct GLFWwindow;

// One pad's state as GLFW's gamepad API gives it (GLFWgamepadstate's layout, indexed by
// GLFW_GAMEPAD_BUTTON_* and GLFW_GAMEPAD_AXIS_*): sticks -1..1 with y growing downwards,
// triggers -1 (released) to 1 (pulled). Not connected: no pad plays.
struct PadState {
    static constexpr int kButtons = 15;
    static constexpr int kAxes = 6;
    bool connected = false;
    uint8_t buttons[kButtons] = {};
    float axes[kAxes] = {0.0f, 0.0f, 0.0f, 0.0f, -1.0f, -1.0f};
};

class Input {
public:
    static constexpr int kSlots = 1024;
    static Input& getInstance();

    int32_t cursorX = 0;
    int32_t cursorY = 0;
    // The window system has reported the cursor at least once: cursorX and cursorY
    // hold where it really is. Mouse look takes its first reference from that report.
    bool cursorReported = false;
    uint8_t down[kSlots] = {};
    uint8_t pressed[kSlots] = {};
    uint8_t released[kSlots] = {};
    // The pad that was used last, read once per frame after the event poll.
    PadState pad;
    // Something on the keyboard or the mouse happened this frame (a key, a button, a move).
    bool keyboardOrMouseUsed = false;

    // End of frame: edge flags live for exactly one frame.
    void clearEdges();
    // Press/release bookkeeping shared by keys and mouse buttons; codes outside 0..1023 are ignored.
    void applyAction(int code, int action);

private:
    Input() = default;
};

// Window-system callbacks; the test driver feeds scripted events through the same functions.
void errorCallback(int code, const char* description);
void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
void cursorPositionCallback(GLFWwindow* window, double x, double y);
// Where the pointer rests when a level's input starts: the first report of the level, so
// that the first move turns the view by its own distance (the window system reports a
// pointer only when it moves).
void reportRestingCursor(GLFWwindow* window);
