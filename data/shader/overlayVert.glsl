#version 330 core
// Screen overlays (aiming mark, text, fade): positions in window pixels, y down.
layout (location = 0) in vec2 aPixel;
layout (location = 1) in vec2 aTexCoords;

out vec2 TexCoords;

uniform vec2 screenSize;

void main()
{
    TexCoords = aTexCoords;
    gl_Position = vec4(aPixel.x / screenSize.x * 2.0 - 1.0, 1.0 - aPixel.y / screenSize.y * 2.0, 0.0, 1.0);
}
