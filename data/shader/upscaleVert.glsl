#version 330 core
// Full-window quad of the upscale pass. The window's first and last pixel centres fall
// on the first and last texel centres of the drawn part, so the filter never mixes in
// what lies beyond it; the mapping is linear, so no pixel computes it.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;

out vec2 TexCoords;

uniform vec2 sceneTexScale;   // texture coordinates per window width and height
uniform vec2 sceneTexOffset;  // texture coordinates of the window's corner

void main()
{
    TexCoords = sceneTexOffset + aTexCoords * sceneTexScale;
    gl_Position = vec4(aPos, 1.0);
}
