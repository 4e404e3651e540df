#version 330 core
// Screen overlays, blended over the finished picture. One source, three programs: a plain
// colour (fades; no define), text from the font atlas (OVERLAY_TEXT) and the aiming mark
// (OVERLAY_MARK). Separate programs, because the software renderer runs every branch of a
// program for every pixel: a full-window fade would pay for the mark's and the text's work.
in vec2 TexCoords;

out vec4 FragColor;

uniform vec4 colour;

#if defined(OVERLAY_TEXT)
uniform sampler2D glyphs; // font atlas, ink in red

void main()
{
    float ink = texture(glyphs, TexCoords).r;
    FragColor = vec4(colour.rgb, colour.a * ink);
}

#elif defined(OVERLAY_MARK)
// 1 inside the band from inner to outer, with a soft edge one pixel wide.
float band(float r, float inner, float outer)
{
    float w = fwidth(r);
    return smoothstep(inner - w, inner + w, r) * (1.0 - smoothstep(outer - w, outer + w, r));
}

void main()
{
    // A light ring and centre dot, each inside a dark rim: readable on bright and dark.
    float r = length(TexCoords * 2.0 - 1.0);
    float light = max(band(r, 0.52, 0.76), 1.0 - smoothstep(0.16 - fwidth(r), 0.16 + fwidth(r), r));
    float dark = max(band(r, 0.38, 0.92), 1.0 - smoothstep(0.3 - fwidth(r), 0.3 + fwidth(r), r));
    vec3 rgb = mix(vec3(0.0), colour.rgb, light);
    FragColor = vec4(rgb, colour.a * max(light, 0.75 * dark));
}

#else
void main()
{
    FragColor = colour;
}
#endif
