#version 330 core
// Brings the scene, drawn at the render scale into the lower-left part of its target,
// up to the whole window with a bilinear filter. Colour is premultiplied by coverage
// (alpha 0 where nothing was drawn), so blending it over the sky keeps edges smooth.
in vec2 TexCoords;

out vec4 FragColor;

uniform sampler2D sceneInput;
uniform vec2 viewportScale; // viewport size over target size

void main()
{
    // Texel centres of the drawn part only: the filter never mixes in what lies beyond it.
    vec2 halfTexel = 0.5 / vec2(textureSize(sceneInput, 0));
    vec2 uv = clamp(TexCoords * viewportScale, halfTexel, viewportScale - halfTexel);
    FragColor = texture(sceneInput, uv);
}
