#version 330 core
// The level's sky: a gradient by the height of the view direction, drawn after the
// composition only where the geometry pass left the G-buffer empty, so it takes no
// occlusion and needs no depth (nothing of it lies near the far plane). Below render
// scale 1 it goes into the scene target with the scene: a smooth gradient loses nothing
// to the upscale, and the upscale is then a plain filtered copy.
in vec2 TexCoords;

out vec4 FragColor;

uniform sampler2D gPosition;     // view space; (0, 0, 0) where nothing was drawn
uniform vec2 viewportScale;      // viewport size over target size (1 at render scale 1)
uniform mat4 inverseRotationProjection; // inverse of projection x the view's rotation
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 ground;

void main()
{
    // Geometry lies at least the near distance (0.1) in front of the eye.
    if (texture(gPosition, TexCoords * viewportScale).z < -0.05)
        discard;
    vec4 far = inverseRotationProjection * vec4(TexCoords * 2.0 - 1.0, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w);
    float height = direction.y;
    vec3 colour = height >= 0.0 ? mix(horizon, zenith, pow(height, 0.6))
                                : mix(horizon, ground, pow(-height, 0.45));
    FragColor = vec4(colour, 1.0);
}
