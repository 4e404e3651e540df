#version 330 core
// Brings the scene, drawn at the render scale into the lower-left part of its target,
// up to the whole window with a bilinear filter, and puts the level's sky behind it at
// the window's own resolution. The scene's colour is premultiplied by its coverage
// (alpha 0 where nothing was drawn), so edges against the sky stay smooth; one pass
// does both because on the software renderer every full-window pass costs as much as
// a good part of a small scene.
in vec2 TexCoords;
in vec4 FarPoint;                // the far plane's point in the view's rotation (upscaleVert.glsl)

out vec4 FragColor;

uniform sampler2D sceneInput;
uniform vec2 viewportScale;      // viewport size over target size
uniform int skyOn;               // 0: black behind the scene (no sky, or occlusion only)
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 ground;

// The gradient of skyFrag.glsl, by the height of the view direction. One power per
// pixel instead of both branches' (a select evaluates both): the same values, and on
// the software renderer a power is among the dearest things a pixel computes.
vec3 skyColour()
{
    vec3 direction = normalize(FarPoint.xyz / FarPoint.w);
    float height = direction.y;
    bool above = height >= 0.0;
    return mix(horizon, above ? zenith : ground, pow(abs(height), above ? 0.6 : 0.45));
}

void main()
{
    // Texel centres of the drawn part only: the filter never mixes in what lies beyond it.
    vec2 halfTexel = 0.5 / vec2(textureSize(sceneInput, 0));
    vec2 uv = clamp(TexCoords * viewportScale, halfTexel, viewportScale - halfTexel);
    vec4 scene = texture(sceneInput, uv);
    vec3 colour = scene.rgb;
    if (skyOn == 1 && scene.a < 1.0)
        colour += (1.0 - scene.a) * skyColour();
    FragColor = vec4(colour, 1.0);
}
