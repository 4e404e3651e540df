#version 330 core
// Scene objects textured from their world position: big, scaled level blocks tile
// their texture at a fixed density instead of stretching one copy over the block.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 WorldPos;
out vec3 WorldNormal;
out vec3 ViewPos;
out vec3 ToEye;
out vec2 TexCoords;

// Texture repeats per world unit.
const float kTilesPerUnit = 0.5;

// Projects along the dominant axis of the normal; v runs downwards on walls so images stay upright.
vec2 worldTexCoords(vec3 position, vec3 normal)
{
    vec3 a = abs(normal);
    if (a.y >= a.x && a.y >= a.z)
        return position.xz * kTilesPerUnit;
    if (a.x >= a.z)
        return vec2(position.z, -position.y) * kTilesPerUnit;
    return vec2(position.x, -position.y) * kTilesPerUnit;
}

void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    vec4 viewPos = view * world;
    WorldPos = world.xyz;
    WorldNormal = mat3(transpose(inverse(model))) * aNormal;
    ViewPos = viewPos.xyz;
    vec3 eye = -(transpose(mat3(view)) * view[3].xyz);
    ToEye = eye - WorldPos;
    TexCoords = worldTexCoords(WorldPos, WorldNormal);
    gl_Position = projection * viewPos;
}
