#version 330 core
// World-space positions; the geometry stage projects them onto the six cube faces.
layout (location = 0) in vec3 aPos;

uniform mat4 model;

void main()
{
    gl_Position = model * vec4(aPos, 1.0);
}
