#version 330 core
// Unlit: the texture colour as it is (sky boxes, glowing signs). Position and
// normal still go to the G-buffer so the surface takes ambient occlusion.
in vec3 WorldPos;
in vec3 WorldNormal;
in vec3 ViewPos;
in vec3 ToEye;
in vec2 TexCoords;

layout (location = 0) out vec4 gPosition;
layout (location = 1) out vec4 gNormal;
layout (location = 2) out vec4 gColor;

uniform sampler2D texture_diffuse;
uniform mat4 view;

void main()
{
    gPosition = vec4(ViewPos, 1.0);
    gNormal = vec4(mat3(view) * normalize(WorldNormal), 1.0);
    gColor = texture(texture_diffuse, TexCoords);
}
