// riftcpubench: the CPU benchmarks (Google Benchmark). Opens the game's window
// first, because models, programs and draw submission need the GL context, and
// runs inside the game folder, because every game path is relative.
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "core/Config.h"
#include "core/Frustum.h"
#include "render/FramePipeline.h"

int main(int argc, char** argv) {
    countBulletAllocations();
    benchmark::Initialize(&argc, argv);
    if (!enterGameFolder(defaultGameFolder())) return 1;
    quietGameLogger();
    Config& config = Config::getInstance();
    config.load("config.ini");
    GLFWwindow* window = openBenchWindow(config.screen_width, config.screen_height, true);
    if (!window) {
        std::fprintf(stderr, "no window with an OpenGL 3.3 core context\n");
        return 70;
    }
    setupCamera(config.screen_width, config.screen_height);
    createRenderTargets();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    glfwTerminate();
    return 0;
}
