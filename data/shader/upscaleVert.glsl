#version 330 core
// Full-window quad of the upscale pass, with the sky's view direction at each corner:
// before it is normalised the direction is linear across the screen, so the
// rasteriser interpolates it and no pixel multiplies the matrix.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;

out vec2 TexCoords;
out vec4 FarPoint;

uniform mat4 inverseRotationProjection; // inverse of projection x the view's rotation

void main()
{
    TexCoords = aTexCoords;
    FarPoint = inverseRotationProjection * vec4(aPos.xy, 1.0, 1.0);
    gl_Position = vec4(aPos, 1.0);
}
