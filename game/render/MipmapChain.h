#pragma once
// Uploads an RGBA8 image with its full mipmap chain, the smaller levels averaged on the
// CPU. Called by the texture loader (Mesh.cpp) for every image a model names.
#include <cstdint>

// Uploads `pixels` (width x height, four bytes per texel, rows as the loader delivers them)
// as level 0 of the texture bound to GL_TEXTURE_2D, then every smaller level down to 1 x 1.
void uploadWithMipmapChain(const unsigned char* pixels, int width, int height);
