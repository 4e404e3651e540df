#version 330 core
// Lit scene objects (Lambert/Phong) without a normal map; the body is shared with
// the other scene programs.
#include "sceneLightingFrag.glsl"
