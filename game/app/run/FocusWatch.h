// Whether the player has left the game's window: losing the focus pauses the level. The
// program entry starts watching right after the window is made (test runs, whose windows
// share one display, never do); the level run asks once per frame.
#pragma once

struct GLFWwindow;

class FocusWatch {
public:
    // Listens to the window's focus from now on.
    void watch(GLFWwindow* window);
    // Once per frame: the window has lost the focus since the last call. Polled as well as
    // reported, as leaving full screen does not always send the callback.
    bool justLost(GLFWwindow* window);

private:
    bool watching = false;
    bool wasFocused = false;
};
