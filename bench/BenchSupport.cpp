/*
 * Implements the shared benchmark helpers with POSIX calls, GLFW and GLEW: the game folder through
 * chdir and getcwd, a window with a 3.3 core context and no vsync, a quiet logger, and clocks and
 * order statistics over samples. openBenchWindow must succeed before any GL call, since it makes
 * the context current and loads the entry points.
 */
#include "BenchSupport.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

#include "core/Logging.h"

#ifndef RIFT_GAME_DIR
// Used when the build defines no folder; a relative name, resolved against the directory the
// program starts in.
#define RIFT_GAME_DIR "rift"
#endif

std::string defaultGameFolder() { return RIFT_GAME_DIR; }

bool enterGameFolder(const std::string& folder) {
    if (chdir(folder.c_str()) == 0) return true;
    std::fprintf(stderr, "cannot enter the game folder %s (build the gamedata target first)\n", folder.c_str());
    return false;
}

std::string absolutePath(const std::string& path) {
    // Absolute paths and the empty string come back unchanged, and so does any path when getcwd
    // fails.
    if (path.empty() || path[0] == '/') return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

GLFWwindow* openBenchWindow(int width, int height, bool visible) {
    if (!glfwInit()) return nullptr;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(width, height, "riftbench", nullptr, nullptr);
    if (!window) return nullptr;
    glfwMakeContextCurrent(window);
    // Measure the frame, not the display's refresh.
    glfwSwapInterval(0);
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // GLEW_ERROR_NO_GLX_DISPLAY is accepted alongside GLEW_OK; any other status returns null.
    if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY) return nullptr;
    glGetError();  // experimental loading leaves an error behind
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    return window;
}

void quietGameLogger() { createMainLogger().set_level(spdlog::level::warn); }

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    // Nearest rank with rounding: for 5 values and fraction 0.9, 0.9 * 4 + 0.5 = 4.1 gives index
    // 4, the largest; the min keeps fractions above 1 inside the vector.
    const size_t k = std::min(values.size() - 1, static_cast<size_t>(fraction * (values.size() - 1) + 0.5));
    std::nth_element(values.begin(), values.begin() + k, values.end());
    return values[k];
}

double mean(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

double nowSeconds() {
    using clock = std::chrono::steady_clock;
    // The steady clock's epoch is arbitrary, so only the difference of two readings means
    // anything.
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}
