#version 330 core
// The floor of every full-screen pass: one read from each of three screen-sized
// textures and a write, nothing else.
in vec2 TexCoords;

out vec4 FragColor;

uniform sampler2D first;
uniform sampler2D second;
uniform sampler2D third;

void main()
{
    FragColor = vec4(texture(first, TexCoords).rgb * 0.25 + texture(second, TexCoords).rgb * 0.25
                     + texture(third, TexCoords).rgb * 0.5, 1.0);
}
