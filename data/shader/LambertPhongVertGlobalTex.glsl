#version 330 core
// Scene objects textured from their world position (built with WORLD_TEXTURE_COORDS);
// the body is shared with the other scene programs.
#include "sceneLightingVert.glsl"
