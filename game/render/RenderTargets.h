// Off-screen targets, programs, kernel and quad of the frame pipeline, made
// once at start-up by createRenderTargets (FramePipeline.h) and kept for the run.
#pragma once
#include <cstdint>
#include <vector>
#include <glm/glm.hpp>

#include "render/ShaderLimits.h"  // kShadowMapSize

class Shader;

inline constexpr const char* kFramebufferIncomplete = "Framebuffer not complete!";
inline constexpr const char* kQuadVertPath = "shader/quadVert.glsl";
inline constexpr const char* kSsaoFragPath = "shader/ssaoFrag.glsl";
inline constexpr const char* kCompositionFragPath = "shader/ssaoBlurAndCrossFrag.glsl";
inline constexpr const char* kScaledCompositionDefines = "SHARPEN";
inline constexpr const char* kUpscaleVertPath = "shader/upscaleVert.glsl";
inline constexpr const char* kUpscaleFragPath = "shader/upscaleFrag.glsl";

struct RenderTargets {
    int width = 0, height = 0;
    uint32_t shadowCubeMap = 0;  // what the lighting reads
    uint32_t shadowFramebuffer = 0;
    // The casters that never moved, copied into shadowCubeMap before the moving ones are
    // drawn over them (render/ShadowCache.h). Zero where the driver cannot copy between
    // textures: the whole map is then drawn whenever anything moved.
    uint32_t stillShadowCubeMap = 0;
    uint32_t stillShadowFramebuffer = 0;
    uint32_t gPositionTexture = 0;
    uint32_t gNormalTexture = 0;
    uint32_t gColorTexture = 0;
    uint32_t depthRenderbuffer = 0;
    uint32_t gBuffer = 0;
    uint32_t ssaoTexture = 0;
    uint32_t ssaoFramebuffer = 0;
    std::vector<glm::vec3> ssaoKernel;
    std::vector<glm::vec3> ssaoNoise;
    uint32_t noiseTexture = 0;
    // Viewport size over the noise tile's: the noise repeats once per 4 x 4 pixels.
    glm::vec2 noiseScale{0.0f};
    // The 3D passes draw into the lower-left viewportWidth x viewportHeight of the
    // targets (the render scale, setRenderScale); at scale 1 that is all of them.
    int viewportWidth = 0, viewportHeight = 0;
    // Below scale 1 the composition goes here, the sky joins it, and the upscale pass
    // brings it to the window. Window-sized, filtered.
    uint32_t sceneTexture = 0;
    uint32_t sceneFramebuffer = 0;
    Shader* upscaleShader = nullptr;
    Shader* shadowShader = nullptr;
    Shader* ssaoShader = nullptr;
    Shader* compositionShader = nullptr;
    // The same program for a scaled scene: it also sharpens the lit colour before the
    // upscale (a branch on a uniform would cost the software renderer the reads at scale 1 too).
    Shader* scaledCompositionShader = nullptr;
};

extern RenderTargets renderTargets;
extern uint32_t quadVao;
extern uint32_t quadVbo;

// The individual start-up steps, in the order createRenderTargets runs them.
void createShadowTarget();
void createGBuffer(int width, int height);
void createSsaoTarget(int width, int height);
void createSsaoKernelAndNoise(int sampleCount);
void createSceneTarget(int width, int height);
void createQuad();
// Tests the bound framebuffer. Incomplete: "Framebuffer not complete!" on standard
// output, then a line with the target's name and the GL status; false.
bool checkFramebufferComplete(const char* name);
// Draws the full-screen quad as a strip of four vertices.
void drawQuad();

// The render scale (core/RenderScale.h): the geometry, occlusion and composition
// passes draw scaled size x the window into the lower-left of the targets. Takes
// effect from the next frame and costs nothing: the targets keep their size.
void setRenderScale(float scale);
float renderScale();
// True when the viewport is smaller than the window: the composition went to the
// scene target, and renderUpscalePass must bring it to the window with the sky.
bool sceneIsScaled();
// Viewport over target size, for the passes that read the targets.
glm::vec2 viewportScale();
