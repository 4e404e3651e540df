// The level's sky, drawn after the composition where the G-buffer is empty.
#pragma once
#include <glm/glm.hpp>

inline constexpr const char* kSkyFragPath = "shader/skyFrag.glsl";

struct SkyDescription;

// Builds the sky program (the full-screen quad's vertex program and kSkyFragPath).
void createSkyPass();
// Draws the gradient over every pixel the geometry pass did not cover, into the bound
// framebuffer's viewport (the window at render scale 1, else the scene target).
// view and projection are the camera's; gPositionTexture is the G-buffer's positions.
void renderSkyPass(const SkyDescription& sky, const glm::mat4& view, const glm::mat4& projection,
                   unsigned gPositionTexture);
