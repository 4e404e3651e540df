#version 330 core
// Scene objects with the model's own texture coordinates.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 WorldPos;
out vec3 WorldNormal;
out vec3 ViewPos;
out vec3 ToEye;
out vec2 TexCoords;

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
    TexCoords = aTexCoords;
    gl_Position = projection * viewPos;
}
