#version 330 core
// Physics debug lines: a unit cube stretched into a bar by the model matrix.
layout (location = 0) in vec3 aPos;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 ViewPos;

void main()
{
    vec4 viewPos = view * model * vec4(aPos, 1.0);
    ViewPos = viewPos.xyz;
    gl_Position = projection * viewPos;
}
