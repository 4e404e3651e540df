#include "app/run/FocusWatch.h"

#include <GLFW/glfw3.h>

namespace {
// Set by the window system's callback, which knows no watcher.
bool focusLostReported = false;

void onFocus(GLFWwindow*, int focused) {
    if (!focused) focusLostReported = true;
}
}  // namespace

void FocusWatch::watch(GLFWwindow* window) {
    watching = true;
    wasFocused = glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0;
    glfwSetWindowFocusCallback(window, onFocus);
}

// A reported loss counts only when the window is still without the focus at the poll:
// X reports passing losses too (capturing the pointer at start-up sends one).
bool FocusWatch::justLost(GLFWwindow* window) {
    if (!watching) return false;
    const bool focused = glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0;
    const bool lost = (wasFocused || focusLostReported) && !focused;
    focusLostReported = false;
    wasFocused = focused;
    return lost;
}
