#version 330 core
// Scene objects with a normal map and the model's own texture coordinates (built
// with NORMAL_MAP); the body is shared with the other scene programs.
#include "sceneLightingVert.glsl"
