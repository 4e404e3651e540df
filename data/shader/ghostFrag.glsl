#version 330 core
// The ghost over the finished picture: see-through, brighter at its outline, and hidden
// where the scene lies in front of it. The G-buffer's positions stand in for a depth
// buffer (the window has none of the scene's): at any render scale the window pixel
// maps to the scene texel that covers it.
in vec3 ViewPos;
in vec3 ViewNormal;

out vec4 FragColor;

uniform sampler2D gPosition;   // view space; (0, 0, 0) where nothing was drawn
uniform vec2 sceneUvPerPixel;  // scene texture coordinates per window pixel
uniform vec4 colour;

void main()
{
    float sceneZ = texture(gPosition, gl_FragCoord.xy * sceneUvPerPixel).z;
    // Geometry lies at least the near distance (0.1) in front of the eye; a little slack
    // keeps the ghost's feet from flickering where they meet the floor.
    if (sceneZ < -0.05 && sceneZ > ViewPos.z + 0.05)
        discard;
    float facing = abs(normalize(ViewNormal).z);
    float outline = 1.0 - facing;
    FragColor = vec4(colour.rgb * (0.75 + 0.5 * outline), colour.a * (0.55 + 0.45 * outline));
}
