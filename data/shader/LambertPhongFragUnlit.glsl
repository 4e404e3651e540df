#version 330 core
// Unlit scene objects: the texture colour as it is (built with UNLIT); the body is
// shared with the other scene programs.
#include "sceneLightingFrag.glsl"
