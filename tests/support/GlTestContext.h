// One hidden window with an OpenGL 3.3 core context for in-process GL tests.
// The first test that needs GL creates it; every later test reuses it, so the
// whole test binary pays for one context. Needs a display (run under Xvfb).
#pragma once

#include <string>

struct GLFWwindow;

namespace gltest {

// Makes the shared context current, creating it (size w x h) on first use.
// Returns nullptr when no context can be made; the message says why.
GLFWwindow* sharedContext(std::string* whyNot = nullptr);

// Directory of the shipped data (shader/, models/...) in the source tree.
std::string dataDir();

// Runs the calling test with the working directory set to dataDir(), as the game does.
class ScopedDataDir {
public:
    ScopedDataDir();
    ~ScopedDataDir();

private:
    std::string previous;
};

}  // namespace gltest

// Skips the current test when no GL context is available (no display).
#define RIFT_REQUIRE_GL()                                                     \
    do {                                                                      \
        std::string whyNotGl;                                                 \
        if (!gltest::sharedContext(&whyNotGl)) GTEST_SKIP() << whyNotGl;      \
    } while (0)
