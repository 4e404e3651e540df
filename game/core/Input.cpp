/*
 * Fills the one Input object from GLFW callbacks. Key and mouse-button events share the down,
 * pressed and released arrays through applyAction. The cursor callback stores truncated
 * coordinates. clearEdges wipes the one-frame flags, so pressed and released mean "since the last
 * clearEdges".
 */
#include "core/Input.h"

#include <cstring>

#include <GLFW/glfw3.h>

#include "core/Logging.h"

Input& Input::getInstance() {
    static Input* instance = new Input();  // never destroyed
    return *instance;
}

void Input::clearEdges() {
    std::memset(pressed, 0, sizeof pressed);
    std::memset(released, 0, sizeof released);
    keyboardOrMouseUsed = false;
}

void Input::applyAction(int code, int action) {
    // Mouse buttons share these slots with keys; GLFW numbers its buttons 0 to 7, below its lowest
    // key code.
    if (code < 0 || code >= kSlots) return;  // GLFW reports unknown keys as -1
    // Key repeat does not count as use; only a real press or release does.
    if (action != GLFW_REPEAT) keyboardOrMouseUsed = true;
    if (action == GLFW_PRESS) {
        down[code] = 1;
        pressed[code] = 1;
    } else if (action == GLFW_RELEASE) {
        down[code] = 0;
        released[code] = 1;
    }  // GLFW_REPEAT changes nothing
}

void errorCallback(int code, const char* description) { mainLogger().critical(description ? description : ""); }

void keyCallback(GLFWwindow*, int key, int, int action, int) { Input::getInstance().applyAction(key, action); }

void mouseButtonCallback(GLFWwindow*, int button, int action, int) {
    Input::getInstance().applyAction(button, action);
}

void cursorPositionCallback(GLFWwindow*, double x, double y) {
    Input& input = Input::getInstance();
    // truncation toward zero; values beyond int range are clamped rather than undefined
    auto truncate = [](double v) -> int32_t {
        // This is false only for NaN.
        if (!(v == v)) return 0;
        if (v >= 2147483647.0) return INT32_MAX;
        if (v <= -2147483648.0) return INT32_MIN;
        return static_cast<int32_t>(v);
    };
    // The first report is never counted as use, since there is no earlier position to compare it
    // with.
    if (input.cursorReported && (input.cursorX != truncate(x) || input.cursorY != truncate(y)))
        input.keyboardOrMouseUsed = true;
    input.cursorX = truncate(x);
    input.cursorY = truncate(y);
    input.cursorReported = true;
}

void reportRestingCursor(GLFWwindow* window) {
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    // through the window's callback, so that a recording keeps it as the first report
    if (GLFWcursorposfun callback = glfwSetCursorPosCallback(window, nullptr)) {
        glfwSetCursorPosCallback(window, callback);
        callback(window, x, y);
    } else {
        cursorPositionCallback(window, x, y);
    }
}
