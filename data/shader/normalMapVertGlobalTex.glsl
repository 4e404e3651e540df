#version 330 core
// Normal-mapped scene objects textured from their world position (see
// LambertPhongVertGlobalTex.glsl); the tangent is the world axis along which u grows.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 WorldPos;
out vec3 WorldNormal;
out vec3 WorldTangent;
out vec3 ViewPos;
out vec3 ToEye;
out vec2 TexCoords;

const float kTilesPerUnit = 0.5;

void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    vec4 viewPos = view * world;
    WorldPos = world.xyz;
    WorldNormal = mat3(transpose(inverse(model))) * aNormal;
    vec3 a = abs(WorldNormal);
    if (a.y >= a.x && a.y >= a.z) {
        TexCoords = WorldPos.xz * kTilesPerUnit;
        WorldTangent = vec3(1.0, 0.0, 0.0);
    } else if (a.x >= a.z) {
        TexCoords = vec2(WorldPos.z, -WorldPos.y) * kTilesPerUnit;
        WorldTangent = vec3(0.0, 0.0, 1.0);
    } else {
        TexCoords = vec2(WorldPos.x, -WorldPos.y) * kTilesPerUnit;
        WorldTangent = vec3(1.0, 0.0, 0.0);
    }
    ViewPos = viewPos.xyz;
    vec3 eye = -(transpose(mat3(view)) * view[3].xyz);
    ToEye = eye - WorldPos;
    gl_Position = projection * viewPos;
}
