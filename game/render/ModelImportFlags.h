// How every model file is read: with tangents for the normal maps, in triangles, and
// with texture coordinates flipped for GL's bottom-up rows, nothing else. The game's
// import and the level checker read models alike.
#pragma once
#include <assimp/postprocess.h>

inline constexpr unsigned kModelImportFlags = aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_FlipUVs;
