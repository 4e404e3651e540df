/*
 * Keeps the run's level, exit code and window, and ends the run when the quit key, the Quit action
 * or a level key is pressed this frame.
 */
#include "core/ProgramState.h"

#include <GLFW/glfw3.h>

#include "core/Actions.h"
#include "core/Input.h"
#include "core/Keys.h"

int32_t currentLevel = 0;
int32_t nextLevel = 0;
GLFWwindow* mainWindow = nullptr;

void endRun(int32_t exitCode) {
    nextLevel = exitCode;
    if (mainWindow) glfwSetWindowShouldClose(mainWindow, GLFW_TRUE);
}

void checkExitKeys(GLFWwindow* window) {
    if (!mainWindow) mainWindow = window;
    const Input& input = Input::getInstance();
    if (input.pressed[keys::kQuit] || Actions::getInstance().pressed(Action::Quit)) {
        endRun(0);
        return;
    }
    for (int key = keys::kFirstLevel; key <= keys::kLastLevel; ++key) {
        if (input.pressed[key]) {
            // Level keys give 1 for the first key, 2 for the next, and so on.
            endRun(key - keys::kFirstLevel + 1);
            return;
        }
    }
}
