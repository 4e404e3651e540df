// Sizes that the C++ side and the GLSL programs must agree on. The program loader
// writes each into every program's preamble as the #define named beside it
// (render/ShaderSource.cpp), so no GLSL file repeats a number.
#pragma once

inline constexpr int kMaxShaderLights = 64;  // MAX_POINT_LIGHTS: lights one draw uploads
inline constexpr int kShadowMapSize = 512;   // SHADOW_MAP_SIZE: texels along a side of one cube face
