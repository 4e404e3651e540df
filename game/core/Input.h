// Keyboard, mouse-button and cursor state, filled by the window-system
// callbacks during event polling and read by everything that reacts to input.
#pragma once
#include <cstdint>

struct GLFWwindow;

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
