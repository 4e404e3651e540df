#version 330 core
// Lines land in the G-buffer like any geometry (view-space position and normal),
// unlit, in the colour Bullet asks for.
in vec3 ViewPos;

uniform vec3 ourColor;

layout (location = 0) out vec4 gPosition;
layout (location = 1) out vec4 gNormal;
layout (location = 2) out vec4 gColor;

void main()
{
    gPosition = vec4(ViewPos, 1.0);
    gNormal = vec4(0.0, 0.0, 1.0, 1.0); // facing the camera
    gColor = vec4(ourColor, 1.0);
}
