#version 330 core
// The ghost of the best run: a plain figure, placed by its model matrix.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;

out vec3 ViewPos;
out vec3 ViewNormal;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

void main()
{
    vec4 viewPos = view * model * vec4(aPos, 1.0);
    ViewPos = viewPos.xyz;
    ViewNormal = mat3(view * model) * aNormal;
    gl_Position = projection * viewPos;
}
