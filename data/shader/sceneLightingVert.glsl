// Shared body of the scene vertex programs (included after "#version" and the
// preamble). Variants, defined by the program table (render/StandardShaders.cpp):
//   NORMAL_MAP            hand the world-space tangent on for the normal map
//   WORLD_TEXTURE_COORDS  texture coordinates from the world position: big, scaled
//                         level blocks tile their texture at a fixed density instead
//                         of stretching one copy over the block
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
#ifndef WORLD_TEXTURE_COORDS
layout (location = 2) in vec2 aTexCoords;
#ifdef NORMAL_MAP
layout (location = 3) in vec3 aTangent;
#endif
#endif

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 WorldPos;
out vec3 WorldNormal;
#ifdef NORMAL_MAP
out vec3 WorldTangent;
#endif
out vec3 ViewPos;
out vec3 ToEye;
out vec2 TexCoords;

#ifdef WORLD_TEXTURE_COORDS
// Texture repeats per world unit: block textures are drawn for a 2-unit tile.
const float kTilesPerUnit = 0.5;

// Projects along the dominant axis of the normal. The tangent is picked so that
// (tangent, normal x tangent, normal) is right-handed: images are never mirrored and
// normal-map green points up the image; v runs down the image, as the images are stored.
// The tangent is also the world axis along which u grows, which the normal map needs.
void worldTextureFrame(vec3 n, out vec3 tangent, out vec3 up)
{
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) {
        tangent = vec3(1.0, 0.0, 0.0);
        up = vec3(0.0, 0.0, n.y >= 0.0 ? -1.0 : 1.0);
    } else if (a.x >= a.z) {
        tangent = vec3(0.0, 0.0, n.x >= 0.0 ? -1.0 : 1.0);
        up = vec3(0.0, 1.0, 0.0);
    } else {
        tangent = vec3(n.z >= 0.0 ? 1.0 : -1.0, 0.0, 0.0);
        up = vec3(0.0, 1.0, 0.0);
    }
}
#endif

void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    vec4 viewPos = view * world;
    WorldPos = world.xyz;
    // Level blocks are scaled unevenly: normals need the inverse transpose.
    WorldNormal = mat3(transpose(inverse(model))) * aNormal;
    ViewPos = viewPos.xyz;
    // The eye is fixed, so eye minus position interpolates exactly.
    vec3 eye = -(transpose(mat3(view)) * view[3].xyz);
    ToEye = eye - WorldPos;
#ifdef WORLD_TEXTURE_COORDS
    vec3 tangent, up;
    worldTextureFrame(WorldNormal, tangent, up);
    TexCoords = vec2(dot(WorldPos, tangent), -dot(WorldPos, up)) * kTilesPerUnit;
#ifdef NORMAL_MAP
    WorldTangent = tangent;
#endif
#else
    TexCoords = aTexCoords;
#ifdef NORMAL_MAP
    // Tangents lie in the surface, so they follow the model matrix itself.
    WorldTangent = mat3(model) * aTangent;
#endif
#endif
    gl_Position = projection * viewPos;
}
