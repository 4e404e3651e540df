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

// Mean of the 4 x 4 texels from -2 to +1 around this pixel.
float blurredOcclusion()
{
    vec2 texel = 1.0 / vec2(textureSize(ssaoInput, 0));
#ifdef GL_ARB_texture_gather
    // One gather reads a 2 x 2 block; its corner coordinate picks the block.
    vec4 a = textureGather(ssaoInput, TexCoords + vec2(-1.5, -1.5) * texel);
    vec4 b = textureGather(ssaoInput, TexCoords + vec2( 0.5, -1.5) * texel);
    vec4 c = textureGather(ssaoInput, TexCoords + vec2(-1.5,  0.5) * texel);
    vec4 d = textureGather(ssaoInput, TexCoords + vec2( 0.5,  0.5) * texel);
    return dot(a + b + c + d, vec4(1.0 / 16.0));
#else
    float sum = 0.0;
    for (int y = -2; y < 2; ++y)
        for (int x = -2; x < 2; ++x)
            sum += texture(ssaoInput, TexCoords + vec2(x, y) * texel).r;
    return sum / 16.0;
#endif
}

void main()
{
    if (mode == 1)
    {
        FragColor = vec4(texture(albedoInput, TexCoords).rgb, 1.0);
        return;
    }
    float occlusion = blurredOcclusion();
    if (mode == 2)
    {
        FragColor = vec4(vec3(occlusion), 1.0);
        return;
    }
    FragColor = vec4(texture(albedoInput, TexCoords).rgb * occlusion, 1.0);
}
