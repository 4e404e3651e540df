#version 330 core
// Normal-mapped scene objects textured from their world position (built with
// NORMAL_MAP and WORLD_TEXTURE_COORDS); the body is shared with the other scene programs.
#include "sceneLightingVert.glsl"
