#version 330 core
// Depth is the linear distance to the light over the far plane, so the lighting
// programs can compare it with the distance of their own fragment.
in vec4 FragPos;

uniform vec3 lightPos;
uniform float far_plane;

void main()
{
    gl_FragDepth = length(FragPos.xyz - lightPos) / far_plane;
}
