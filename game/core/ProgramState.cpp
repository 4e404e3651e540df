#include "core/ProgramState.h"

#include <GLFW/glfw3.h>

#include "core/Input.h"

int32_t currentLevel = 0;
int32_t nextLevel = 0;
GLFWwindow* mainWindow = nullptr;

void checkExitKeys(GLFWwindow* window) {
    if (!mainWindow) mainWindow = window;
    const Input& input = Input::getInstance();
    if (input.pressed[GLFW_KEY_ESCAPE]) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
        nextLevel = 0;
        return;
    }
    for (int key = GLFW_KEY_1; key <= GLFW_KEY_9; ++key) {
        if (input.pressed[key]) {
            glfwSetWindowShouldClose(window, GLFW_TRUE);
            nextLevel = key - GLFW_KEY_0;
            return;
        }
    }
}
