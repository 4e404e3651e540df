#version 330 core
// The level's sky: a gradient by the height of the view direction, drawn after the
// composition only where the geometry pass left the G-buffer empty, so it takes no
// occlusion and needs no depth (nothing of it lies near the far plane).
in vec2 TexCoords;

out vec4 FragColor;

uniform sampler2D gPosition;     // view space; (0, 0, 0) where nothing was drawn
uniform mat4 inverseRotationProjection; // inverse of projection x the view's rotation
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 ground;

void main()
{
    // Geometry lies at least the near distance (0.1) in front of the eye.
    if (texture(gPosition, TexCoords).z < -0.05)
        discard;
    vec4 far = inverseRotationProjection * vec4(TexCoords * 2.0 - 1.0, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w);
    float height = direction.y;
    vec3 colour = height >= 0.0 ? mix(horizon, zenith, pow(height, 0.6))
                                : mix(horizon, ground, pow(-height, 0.45));
    FragColor = vec4(colour, 1.0);
}
