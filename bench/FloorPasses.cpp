/*
 * Measures a floor for the frame benchmark: a full-window quad that samples the three G-buffer
 * textures, timed alone or inside a whole frame, against a frame that only clears and swaps. Each
 * timing starts after glFinish, so earlier GL work is not counted.
 */
#include "FloorPasses.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <string>

#include "BenchSupport.h"
#include "GpuTimers.h"
#include "render/RenderTargets.h"
#include "render/Shader.h"

#ifndef RIFT_BENCH_SHADER_DIR
#define RIFT_BENCH_SHADER_DIR "bench/shader"
#endif

namespace {

void clearWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void bindTexture(int unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace

void drawFloorPass() {
    // Built on the first call, which also pays for compiling the program.
    static Shader floorShader(kQuadVertPath,
                              (std::string(RIFT_BENCH_SHADER_DIR) + "/floorThreeTexturesFrag.glsl").c_str());
    const GLuint id = floorShader.programId;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(id);
    // The samplers are set to units 0..2 on every call, matching the bindTexture calls below.
    glUniform1i(glGetUniformLocation(id, "first"), 0);
    glUniform1i(glGetUniformLocation(id, "second"), 1);
    glUniform1i(glGetUniformLocation(id, "third"), 2);
    bindTexture(0, renderTargets.gPositionTexture);
    bindTexture(1, renderTargets.gNormalTexture);
    bindTexture(2, renderTargets.gColorTexture);
    drawQuad();
}

double emptyFrameMs(GLFWwindow* window) {
    glFinish();
    const double start = nowSeconds();
    clearWindow();
    glfwSwapBuffers(window);
    return (nowSeconds() - start) * 1e3;
}

double floorFrameMs(GLFWwindow* window, GpuTimers* gpu) {
    glFinish();
    const double start = nowSeconds();
    clearWindow();
    // When given, the GPU timers bracket only the floor draw, not the clear or the swap.
    if (gpu) gpu->begin(0);
    drawFloorPass();
    if (gpu) {
        gpu->end();
        gpu->nextFrame();
    }
    glfwSwapBuffers(window);
    // Stops after the swap without a glFinish, so queued GPU work may fall outside this time;
    // floorPassMs waits for it.
    return (nowSeconds() - start) * 1e3;
}

double floorPassMs() {
    // Depth-tested like the game's quads: the window's depth must not hold a quad already.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glFinish();
    const double start = nowSeconds();
    drawFloorPass();
    // Waiting here makes the result cover the draw's GPU work, not just its submission.
    glFinish();
    return (nowSeconds() - start) * 1e3;
}
