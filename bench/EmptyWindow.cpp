// riftemptywindow: the start-up floor. Opens the game's window and context, shows
// one cleared frame and exits; riftstartupbench times it against riftgame.
// --renderer prints the GL renderer's name first (the benchmark report names it).
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool printRenderer = argc > 1 && std::strcmp(argv[1], "--renderer") == 0;
    if (!glfwInit()) return 70;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(1280, 720, "empty", nullptr, nullptr);
    if (!window) return 70;
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    glewInit();
    if (printRenderer) std::printf("%s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(window);
    glFinish();
    glfwTerminate();
    return 0;
}
