#version 330 core
// Lit scene objects with a tangent-space normal map (built with NORMAL_MAP); the body
// is shared with the other scene programs.
#include "sceneLightingFrag.glsl"
