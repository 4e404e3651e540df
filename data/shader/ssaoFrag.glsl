#version 330 core
// Screen-space ambient occlusion from the view-space G-buffer: for each pixel, the
// kernel's hemisphere samples around the normal are projected back onto the screen
// and count as occluded where the stored surface lies in front of them.
in vec2 TexCoords;

out vec4 FragColor; // occlusion term in red: 1 open, 0 fully occluded

uniform sampler2D gPosition; // view space; (0, 0, 0) where nothing was drawn
uniform sampler2D gNormal;   // view space; (0, 0, 0) where nothing was drawn
uniform sampler2D texNoise;  // 4 x 4 rotations, tiled over the screen
uniform vec3 samples[MAX_SSAO_SAMPLES];
uniform int sampleSize;
uniform float radius;
uniform float bias;
uniform vec2 noiseScaleVec;
uniform mat4 projection;
uniform vec2 viewportScale;  // the part of the targets the geometry pass drew (render scale)

void main()
{
    // TexCoords run over this pass's viewport; the G-buffer holds the same part of its targets.
    vec2 uv = TexCoords * viewportScale;
    vec3 normal = texture(gNormal, uv).xyz;
    // Nothing was drawn here (the G-buffer is cleared to zero): no samples at all. A loop
    // that runs zero times is the one branch the software rasteriser really skips.
    int count = dot(normal, normal) < 0.25 ? 0 : min(sampleSize, MAX_SSAO_SAMPLES);
    vec3 fragPos = texture(gPosition, uv).xyz;
    vec3 randomVec = texture(texNoise, TexCoords * noiseScaleVec).xyz;

    // Kernel basis: the normal and a per-pixel random tangent (Gram-Schmidt).
    vec3 tangent = randomVec - normal * dot(randomVec, normal);
    if (dot(tangent, tangent) < 1e-6)
        tangent = abs(normal.x) < 0.9 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0);
    tangent = normalize(tangent - normal * dot(tangent, normal));
    vec3 bitangent = cross(normal, tangent);
    mat3 kernelToView = mat3(tangent, bitangent, normal) * radius;

    // Everything per sample but the perspective division is linear in the kernel vector,
    // so it is folded into one matrix per pixel. Its rows give u * w and v * w (screen
    // coordinates in 0..1 before the division) and w = -z, the sample's depth: a sample
    // costs one matrix-vector product, one division and one texture read. Every sample
    // is taken and divided by its own w: cutting either short changes the picture.
    vec4 rowX = vec4(projection[0][0], projection[1][0], projection[2][0], projection[3][0]);
    vec4 rowY = vec4(projection[0][1], projection[1][1], projection[2][1], projection[3][1]);
    vec4 rowW = vec4(projection[0][3], projection[1][3], projection[2][3], projection[3][3]);
    vec4 rowU = 0.5 * (rowX + rowW);
    vec4 rowV = 0.5 * (rowY + rowW);
    vec4 centre = vec4(fragPos, 1.0);
    vec3 centreUVW = vec3(dot(rowU, centre), dot(rowV, centre), dot(rowW, centre));
    mat3 kernelToUVW = transpose(mat3(rowU.xyz, rowV.xyz, rowW.xyz)) * kernelToView;
    // A surface more than a radius in front of the pixel is a separate object, not an occluder;
    // the cap below zero keeps empty pixels (depth 0) from ever occluding.
    float nearest = min(fragPos.z + radius, -1e-4);
    // Samples off the drawn part read its edge, as clamp-to-edge does at full size.
    vec2 halfTexel = 0.5 / vec2(textureSize(gPosition, 0));
    vec2 lowest = halfTexel, highest = viewportScale - halfTexel;

    float occlusion = 0.0;
    for (int i = 0; i < count; ++i)
    {
        vec3 s = centreUVW + kernelToUVW * samples[i];
        float sceneDepth = texture(gPosition, clamp(s.xy / s.z * viewportScale, lowest, highest)).z;
        // In front of the sample by at least the bias: sceneDepth - sampleZ = sceneDepth + w.
        occlusion += (sceneDepth + s.z >= bias && sceneDepth < nearest) ? 1.0 : 0.0;
    }
    float open = count == 0 ? 1.0 : 1.0 - occlusion / float(count);
    // Squared: the kernel hugs the surface, so the raw term alone barely shows in corners.
    FragColor = vec4(vec3(open * open), 1.0);
}
