#version 330 core
// Composition: blurs the occlusion over the 4 x 4 noise tile (which removes the
// tile's pattern) and crosses it with the lit colour according to "mode":
// 0 lit colour darkened by occlusion, 1 lit colour only, 2 occlusion only.
in vec2 TexCoords;

out vec4 FragColor;

uniform sampler2D albedoInput;
uniform sampler2D ssaoInput;
uniform int mode;

// Mean of the 4 x 4 texels from -2 to +1 around this pixel. Whole-texel fetches at fixed
// offsets are the cheapest reads there are; the window is kept inside the texture.
float blurredOcclusion()
{
    ivec2 c = clamp(ivec2(gl_FragCoord.xy), ivec2(2), textureSize(ssaoInput, 0) - ivec2(2));
    float sum = 0.0;
    sum += texelFetch(ssaoInput, c + ivec2(-2, -2), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2(-1, -2), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2( 0, -2), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2( 1, -2), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2(-2, -1), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2(-1, -1), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2( 0, -1), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2( 1, -1), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2(-2,  0), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2(-1,  0), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2( 0,  0), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2( 1,  0), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2(-2,  1), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2(-1,  1), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2( 0,  1), 0).r;
    sum += texelFetch(ssaoInput, c + ivec2( 1,  1), 0).r;
    return sum * (1.0 / 16.0);
}

void main()
{
    vec3 albedo = texture(albedoInput, TexCoords).rgb;
    if (mode == 1)
    {
        FragColor = vec4(albedo, 1.0);
        return;
    }
    float occlusion = blurredOcclusion();
    FragColor = vec4(mode == 2 ? vec3(occlusion) : albedo * occlusion, 1.0);
}
