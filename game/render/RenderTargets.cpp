/*
 * Creates the frame pipeline's GPU targets once at window size and keeps them in the global
 * renderTargets: the shadow depth cube maps, a G-buffer of position, normal and colour, a
 * single-channel occlusion target with its kernel and noise tile, a scene colour target, a
 * full-screen quad and the programs that read them. createRenderTargets builds them in a fixed
 * order and ends by setting the render scale. A scale never resizes a texture. setRenderScale only
 * shrinks the viewport, and renderScale, sceneIsScaled and viewportScale report on it. The shadow
 * map and shadow program are also published into GameState for model drawing.
 */
#include "render/RenderTargets.h"

#include <GL/glew.h>

#include <algorithm>
#include <iostream>

#include "core/Config.h"
#include "core/GameState.h"
#include "core/RenderScale.h"
#include "render/Shader.h"
#include "render/SsaoKernel.h"

RenderTargets renderTargets;
uint32_t quadVao = 0;
uint32_t quadVbo = 0;

namespace {
// The clamped scale last set. Until the first setRenderScale call, it reads as the largest scale.
float currentScale = kMaxRenderScale;
}  // namespace

namespace {

// x, y, z, u, v; counter-clockwise so that back-face culling keeps it.
constexpr float kQuadVertices[] = {
    -1.0f, 1.0f, 0.0f, 0.0f, 1.0f,   //
    -1.0f, -1.0f, 0.0f, 0.0f, 0.0f,  //
    1.0f, 1.0f, 0.0f, 1.0f, 1.0f,    //
    1.0f, -1.0f, 0.0f, 1.0f, 0.0f,   //
};
// Four vertices of five floats each (4 x 5 x 4 bytes), drawn as a strip covering clip space from
// -1 to 1 with texture coordinates from 0 to 1.
static_assert(sizeof(kQuadVertices) == 80, "quad buffer is 80 bytes");

void setNearestFilters(GLenum target) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Allocates storage without pixel data and leaves the texture bound to GL_TEXTURE_2D. Callers rely
// on that binding when they set further parameters right after.
GLuint createScreenTexture(int width, int height, GLint internalFormat, GLenum format, GLenum type) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    setNearestFilters(GL_TEXTURE_2D);
    return texture;
}

// Names the status of glCheckFramebufferStatus for the console line.
const char* framebufferStatusName(GLenum status) {
    switch (status) {
        case GL_FRAMEBUFFER_UNDEFINED: return "GL_FRAMEBUFFER_UNDEFINED";
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
        case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER: return "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER";
        case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER: return "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER";
        case GL_FRAMEBUFFER_UNSUPPORTED: return "GL_FRAMEBUFFER_UNSUPPORTED";
        case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE: return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
        case GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS: return "GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS";
        default: return "unknown status";
    }
}

}  // namespace

// Tests whatever framebuffer is bound to GL_FRAMEBUFFER, so call it with the target still bound.
// An incomplete one prints two lines, the second giving the name and the status in hex, and
// returns false.
bool checkFramebufferComplete(const char* name) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    std::cout << kFramebufferIncomplete << std::endl;
    std::cout << name << ": " << framebufferStatusName(status) << " (0x" << std::hex << status << std::dec << ")"
              << std::endl;
    return false;
}

namespace {

// A depth cube map with a layered framebuffer around it (the shadow program picks the face).
void createShadowCube(uint32_t& cubeMap, uint32_t& framebuffer, const char* name) {
    // Each face gets its own kShadowMapSize-square depth storage, filtered to the nearest texel
    // and clamped on all three axes so lookups near a face edge never wrap.
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &cubeMap);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap);
    for (GLenum face = 0; face < 6; ++face) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_DEPTH_COMPONENT, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    }
    setNearestFilters(GL_TEXTURE_CUBE_MAP);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Attaches the whole cube as a layered target, so a single draw can write all six faces. With
    // no colour attachment, the draw and read buffers are set to none.
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, cubeMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    checkFramebufferComplete(name);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

void createShadowTarget() {
    RenderTargets& t = renderTargets;
    createShadowCube(t.shadowCubeMap, t.shadowFramebuffer, "shadowFramebuffer");
    // The scene pass binds this map to texture unit 2 for its shadow lookups.
    GameState::getInstance().shadowCubeMap = t.shadowCubeMap;
    // The copy between the two maps needs texture-to-texture copies (core from GL 4.3).
    if (GLEW_ARB_copy_image) createShadowCube(t.stillShadowCubeMap, t.stillShadowFramebuffer, "stillShadowFramebuffer");
}

void createGBuffer(int width, int height) {
    RenderTargets& t = renderTargets;
    glGenFramebuffers(1, &t.gBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.gBuffer);

    // Position and normal use half floats so they can hold values outside 0..1. Colour fits in
    // eight bits per channel. glDrawBuffers below routes fragment outputs 0, 1 and 2 to these
    // three in that order.
    t.gPositionTexture = createScreenTexture(width, height, GL_RGBA16F, GL_RGBA, GL_FLOAT);
    // These parameters apply to the position texture, which is still bound from
    // createScreenTexture. Reads past its edge repeat the edge texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.gPositionTexture, 0);

    t.gNormalTexture = createScreenTexture(width, height, GL_RGBA16F, GL_RGBA, GL_FLOAT);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, t.gNormalTexture, 0);

    t.gColorTexture = createScreenTexture(width, height, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT2, GL_TEXTURE_2D, t.gColorTexture, 0);

    const GLenum attachments[3] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2};
    glDrawBuffers(3, attachments);

    glGenRenderbuffers(1, &t.depthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthRenderbuffer);
    checkFramebufferComplete("gBuffer");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void createSsaoTarget(int width, int height) {
    RenderTargets& t = renderTargets;
    glGenFramebuffers(1, &t.ssaoFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.ssaoFramebuffer);
    t.ssaoTexture = createScreenTexture(width, height, GL_RED, GL_RGB, GL_FLOAT);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.ssaoTexture, 0);
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &attachment);
    checkFramebufferComplete("ssaoFramebuffer");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void createSceneTarget(int width, int height) {
    RenderTargets& t = renderTargets;
    glGenFramebuffers(1, &t.sceneFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.sceneFramebuffer);
    t.sceneTexture = createScreenTexture(width, height, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
    // Read with a bilinear filter when brought up to the window; the upscale keeps
    // its reads inside the viewport, so the edges need no wrap of their own.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.sceneTexture, 0);
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &attachment);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void createSsaoKernelAndNoise(int sampleCount) {
    RenderTargets& t = renderTargets;
    // Both the sample list and the noise tile are moved into renderTargets for the later passes.
    SsaoKernel kernel = buildSsaoKernel(sampleCount);
    t.ssaoKernel = std::move(kernel.samples);
    t.ssaoNoise = std::move(kernel.noise);

    glGenTextures(1, &t.noiseTexture);
    glBindTexture(GL_TEXTURE_2D, t.noiseTexture);
    // Reads kSsaoNoiseSize squared RGB float texels from ssaoNoise, which must hold that many.
    // Repeat wrapping, together with noiseScale, tiles it across the viewport.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB32F, kSsaoNoiseSize, kSsaoNoiseSize, 0, GL_RGB, GL_FLOAT,
                 t.ssaoNoise.data());
    setNearestFilters(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void createQuad() {
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kQuadVertices), kQuadVertices, GL_STATIC_DRAW);
    // Same layout as the cube: position at attribute 0 and texture coordinates at attribute 1 from
    // byte 12. quadVao stays bound when this returns.
    const GLsizei stride = 5 * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
}

void drawQuad() {
    glBindVertexArray(quadVao);
    // Four strip vertices form two triangles covering the viewport.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

void createRenderTargets() {
    const Config& config = Config::getInstance();
    RenderTargets& t = renderTargets;
    t.width = config.screen_width;
    t.height = config.screen_height;

    // The order matters. The shadow program must be in GameState before any shadow pass, which
    // asserts on it, and width and height must be set before setRenderScale scales them.
    createShadowTarget();
    t.shadowShader = new Shader();  // the three-stage shadow-map program
    GameState::getInstance().shadowShader = t.shadowShader;
    createGBuffer(t.width, t.height);
    createSsaoTarget(t.width, t.height);
    createSsaoKernelAndNoise(config.ssao_samples);
    t.ssaoShader = new Shader(kQuadVertPath, kSsaoFragPath);
    t.compositionShader = new Shader(kQuadVertPath, kCompositionFragPath);
    t.scaledCompositionShader = new Shader(kQuadVertPath, kCompositionFragPath, kScaledCompositionDefines);
    createQuad();
    // Every target is made at the window's size once; a render scale only moves the viewport.
    createSceneTarget(t.width, t.height);
    t.upscaleShader = new Shader(kUpscaleVertPath, kUpscaleFragPath);
    // With automatic scaling the scale starts at the largest value; otherwise the configured value
    // is used, clamped.
    setRenderScale(config.render_scale_auto ? kMaxRenderScale : config.render_scale);
}

void setRenderScale(float scale) {
    RenderTargets& t = renderTargets;
    // Out-of-range input is clamped. Only the viewport changes, never the target sizes.
    currentScale = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
    const ScaledSize size = scaledSize(t.width, t.height, currentScale);
    t.viewportWidth = size.width;
    t.viewportHeight = size.height;
    // The occlusion noise tiles the pixels the pass really draws.
    t.noiseScale = glm::vec2(size.width, size.height) / static_cast<float>(kSsaoNoiseSize);
    GameState::getInstance().renderScale = currentScale;
}

float renderScale() { return currentScale; }

bool sceneIsScaled() {
    const RenderTargets& t = renderTargets;
    return t.viewportWidth != t.width || t.viewportHeight != t.height;
}

glm::vec2 viewportScale() {
    const RenderTargets& t = renderTargets;
    // A zero or negative size gives (1, 1) instead of a division by zero. Example: a 960 x 540
    // viewport on 1920 x 1080 targets gives (0.5, 0.5).
    if (t.width <= 0 || t.height <= 0) return glm::vec2(1.0f);
    return glm::vec2(static_cast<float>(t.viewportWidth) / static_cast<float>(t.width),
                     static_cast<float>(t.viewportHeight) / static_cast<float>(t.height));
}
