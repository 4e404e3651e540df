#version 330 core
// Screen overlays, blended over the finished picture:
// kind 0 a plain colour (fades), 1 text from the font atlas, 2 the aiming mark.
in vec2 TexCoords;

out vec4 FragColor;

uniform int kind;
uniform vec4 colour;
uniform sampler2D glyphs; // font atlas, ink in red

// 1 inside the band from inner to outer, with a soft edge one pixel wide.
float band(float r, float inner, float outer)
{
    float w = fwidth(r);
    return smoothstep(inner - w, inner + w, r) * (1.0 - smoothstep(outer - w, outer + w, r));
}

void main()
{
    if (kind == 1)
    {
        float ink = texture(glyphs, TexCoords).r;
        FragColor = vec4(colour.rgb, colour.a * ink);
        return;
    }
    if (kind == 2)
    {
        // A light ring and centre dot, each inside a dark rim: readable on bright and dark.
        float r = length(TexCoords * 2.0 - 1.0);
        float light = max(band(r, 0.52, 0.76), 1.0 - smoothstep(0.16 - fwidth(r), 0.16 + fwidth(r), r));
        float dark = max(band(r, 0.38, 0.92), 1.0 - smoothstep(0.3 - fwidth(r), 0.3 + fwidth(r), r));
        vec3 rgb = mix(vec3(0.0), colour.rgb, light);
        FragColor = vec4(rgb, colour.a * max(light, 0.75 * dark));
        return;
    }
    FragColor = colour;
}
