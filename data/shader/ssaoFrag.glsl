#version 330 core
// Screen-space ambient occlusion from the view-space G-buffer: for each pixel, the
// kernel's hemisphere samples around the normal are projected back onto the screen
// and count as occluded where the stored surface lies in front of them.
in vec2 TexCoords;

out vec4 FragColor; // occlusion term in red: 1 open, 0 fully occluded

uniform sampler2D gPosition; // view space; (0, 0, 0) where nothing was drawn
uniform sampler2D gNormal;   // view space; (0, 0, 0) where nothing was drawn
uniform sampler2D texNoise;  // 4 x 4 rotations, tiled over the screen
uniform vec3 samples[64];
uniform int sampleSize;
uniform float radius;
uniform float bias;
uniform vec2 noiseScaleVec;
uniform mat4 projection;

void main()
{
    vec3 normal = texture(gNormal, TexCoords).xyz;
    if (dot(normal, normal) < 0.25)
    {
        FragColor = vec4(1.0); // sky: nothing to occlude
        return;
    }
    vec3 fragPos = texture(gPosition, TexCoords).xyz;
    vec3 randomVec = texture(texNoise, TexCoords * noiseScaleVec).xyz;

    // Kernel basis: the normal and a per-pixel random tangent (Gram-Schmidt).
    vec3 tangent = randomVec - normal * dot(randomVec, normal);
    if (dot(tangent, tangent) < 1e-6)
        tangent = abs(normal.x) < 0.9 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0);
    tangent = normalize(tangent - normal * dot(tangent, normal));
    vec3 bitangent = cross(normal, tangent);
    mat3 kernelToView = mat3(tangent, bitangent, normal) * radius;

    // Projection is linear: project the centre once and each offset as a direction.
    // Only x, y and w of the clip position are needed for the screen position.
    vec3 centreClip = vec3(projection[0][0] * fragPos.x + projection[1][0] * fragPos.y
                               + projection[2][0] * fragPos.z + projection[3][0],
                           projection[0][1] * fragPos.x + projection[1][1] * fragPos.y
                               + projection[2][1] * fragPos.z + projection[3][1],
                           projection[0][3] * fragPos.x + projection[1][3] * fragPos.y
                               + projection[2][3] * fragPos.z + projection[3][3]);
    mat3 projectXYW = mat3(projection[0].xyw, projection[1].xyw, projection[2].xyw);
    mat3 kernelToClip = projectXYW * kernelToView;
    vec3 kernelToDepth = vec3(kernelToView[0].z, kernelToView[1].z, kernelToView[2].z);

    float occlusion = 0.0;
    int count = min(sampleSize, 64);
    for (int i = 0; i < count; ++i)
    {
        vec3 clip = centreClip + kernelToClip * samples[i];
        float sampleDepth = fragPos.z + dot(kernelToDepth, samples[i]);
        vec2 uv = clip.xy / clip.z * 0.5 + 0.5;
        float sceneDepth = texture(gPosition, uv).z;
        // Empty pixels store depth 0, behind every real surface: they never occlude.
        float inFront = (sceneDepth >= sampleDepth + bias && sceneDepth < 0.0) ? 1.0 : 0.0;
        float rangeCheck = smoothstep(0.0, 1.0, radius / abs(fragPos.z - sceneDepth));
        occlusion += inFront * rangeCheck;
    }
    // Squared: the kernel hugs the surface, so the raw term alone barely shows in corners.
    float open = 1.0 - occlusion / float(count);
    FragColor = vec4(vec3(open * open), 1.0);
}
