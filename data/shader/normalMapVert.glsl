#version 330 core
// Scene objects with a tangent-space normal map and the model's texture coordinates.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;
layout (location = 3) in vec3 aTangent;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 WorldPos;
out vec3 WorldNormal;
out vec3 WorldTangent;
out vec3 ViewPos;
out vec3 ToEye;
out vec2 TexCoords;

void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    vec4 viewPos = view * world;
    WorldPos = world.xyz;
    WorldNormal = mat3(transpose(inverse(model))) * aNormal;
    // Tangents lie in the surface, so they follow the model matrix itself.
    WorldTangent = mat3(model) * aTangent;
    ViewPos = viewPos.xyz;
    vec3 eye = -(transpose(mat3(view)) * view[3].xyz);
    ToEye = eye - WorldPos;
    TexCoords = aTexCoords;
    gl_Position = projection * viewPos;
}
