#version 330 core
// Scene objects with the model's own texture coordinates; the body is shared with
// the other scene programs.
#include "sceneLightingVert.glsl"
