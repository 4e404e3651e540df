#version 330 core
#extension GL_ARB_texture_gather : enable
// Composition: blurs the occlusion over the 4 x 4 noise tile (which removes the
// tile's pattern) and crosses it with the lit colour according to "mode":
// 0 lit colour darkened by occlusion, 1 lit colour only, 2 occlusion only.
in vec2 TexCoords;

out vec4 FragColor;

uniform sampler2D albedoInput;
uniform sampler2D ssaoInput;
uniform int mode;
uniform vec2 viewportScale;     // the part of the targets the 3D passes drew (render scale)
uniform float sharpening;       // SHARPEN (below scale 1): how much the lit colour is sharpened before the upscale

// Mean of the 4 x 4 texels from -2 to +1 around this pixel; the window is kept inside
// the texture. On the software rasteriser a texture read costs about the same whatever
// it returns, so four gathers (2 x 2 texels each) are four times cheaper than sixteen
// single-texel fetches.
float blurredOcclusion()
{
    vec2 full = vec2(textureSize(ssaoInput, 0));
    ivec2 size = ivec2(full * viewportScale + 0.5);
    vec2 c = vec2(clamp(ivec2(gl_FragCoord.xy), ivec2(2), size - ivec2(2)));
    vec2 texel = 1.0 / full;
#ifdef GL_ARB_texture_gather
    // A gather at a texel corner returns the four texels around that corner.
    vec4 sum = textureGather(ssaoInput, (c + vec2(-1.0, -1.0)) * texel)
             + textureGather(ssaoInput, (c + vec2( 1.0, -1.0)) * texel)
             + textureGather(ssaoInput, (c + vec2(-1.0,  1.0)) * texel)
             + textureGather(ssaoInput, (c + vec2( 1.0,  1.0)) * texel);
    return dot(sum, vec4(1.0 / 16.0));
#else
    float sum = 0.0;
    for (int y = -2; y < 2; ++y)
        for (int x = -2; x < 2; ++x)
            sum += texture(ssaoInput, (c + vec2(x, y) + 0.5) * texel).r;
    return sum * (1.0 / 16.0);
#endif
}

// The lit colour pushed away from the mean of its four neighbours (an unsharp mask), so that
// the bilinear upscale of a scaled scene does not leave it softer than the window would show
// it. Empty neighbours (sky, alpha 0) are left out of the mean: an edge against the sky is
// not brightened. Reads stay inside the drawn part.
vec3 sharpened(vec3 albedo, vec2 uv)
{
    vec2 texel = 1.0 / vec2(textureSize(albedoInput, 0));
    vec2 lo = 0.5 * texel, hi = viewportScale - 0.5 * texel;
    vec4 around = texture(albedoInput, clamp(uv + vec2(texel.x, 0.0), lo, hi))
                + texture(albedoInput, clamp(uv - vec2(texel.x, 0.0), lo, hi))
                + texture(albedoInput, clamp(uv + vec2(0.0, texel.y), lo, hi))
                + texture(albedoInput, clamp(uv - vec2(0.0, texel.y), lo, hi));
    if (around.a < 0.5)
        return albedo;
    return max(albedo + sharpening * (albedo - around.rgb / around.a), 0.0);
}

void main()
{
    vec2 uv = TexCoords * viewportScale;
    vec3 albedo = texture(albedoInput, uv).rgb;
#ifdef SHARPEN
    albedo = sharpened(albedo, uv);
#endif
    if (mode == 1)
    {
        FragColor = vec4(albedo, 1.0);
        return;
    }
    float occlusion = blurredOcclusion();
    FragColor = vec4(mode == 2 ? vec3(occlusion) : albedo * occlusion, 1.0);
}
