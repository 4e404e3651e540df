#version 330 core
// Brings the scene (with its sky), drawn at the render scale into the lower-left part
// of its target, up to the whole window with a bilinear filter. Nothing but the one
// filtered read: the software renderer copies such a program's pixels on a fast path,
// at about half the cost of anything that computes.
in vec2 TexCoords;

out vec4 FragColor;

uniform sampler2D sceneInput;

void main()
{
    FragColor = texture(sceneInput, TexCoords);
}
