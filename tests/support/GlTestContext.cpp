/*
 * Creates one hidden 1280x720 window with a 3.3 core context on the first call, and loads GL entry
 * points through GLEW. The window, or the reason it could not be made, is kept in file-level
 * state, so later calls return at once. sharedContext makes that context current on each call.
 * ScopedDataDir moves the working directory to the shipped data for its lifetime and then moves it
 * back.
 */
#include "support/GlTestContext.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <unistd.h>

#include <climits>

namespace gltest {

namespace {
// Big enough for the image tests of the frame pipeline; hidden, never resized.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

GLFWwindow* window = nullptr;
bool attempted = false;
std::string failure;

void create() {
    // Set before any step can fail, so creation is never tried again: each later call gets the
    // same null window and message.
    attempted = true;
    if (!glfwInit()) {
        failure = "glfwInit failed (no display? run under xvfb-run)";
        return;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    window = glfwCreateWindow(kWidth, kHeight, "rifttests", nullptr, nullptr);
    if (!window) {
        failure = "could not create a 3.3 core GL window";
        return;
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        failure = "glewInit failed";
        window = nullptr;
        return;
    }
    // GLEW's experimental loader may leave a harmless GL_INVALID_ENUM behind.
    while (glGetError() != GL_NO_ERROR) {
    }
}
}  // namespace

GLFWwindow* sharedContext(std::string* whyNot) {
    if (!attempted) create();
    if (window) glfwMakeContextCurrent(window);
    if (!window && whyNot) *whyNot = failure;
    return window;
}

std::string dataDir() { return std::string(RIFT_SOURCE_DIR) + "/data"; }

ScopedDataDir::ScopedDataDir() {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer)) previous = buffer;
    // When the data directory cannot be entered, previous is cleared, so the destructor leaves the
    // working directory where it is.
    if (chdir(dataDir().c_str()) != 0) previous.clear();
}

ScopedDataDir::~ScopedDataDir() {
    if (!previous.empty() && chdir(previous.c_str()) != 0) {
    }
}

}  // namespace gltest
