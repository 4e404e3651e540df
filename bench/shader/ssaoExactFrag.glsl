#version 330 core
// Reference for the shipped occlusion program: the same occlusion rule, written
// the plain way (every sample of the kernel, each projected and divided by its own
// w). The shipped program must give the same picture, only faster. Below render scale 1
// it reads the drawn part of the G-buffer, as the shipped program does.
in vec2 TexCoords;

out vec4 FragColor;

uniform sampler2D gPosition;
uniform sampler2D gNormal;
uniform sampler2D texNoise;
uniform vec3 samples[MAX_SSAO_SAMPLES];
uniform int sampleSize;
uniform float radius;
uniform float bias;
uniform vec2 noiseScaleVec;
uniform mat4 projection;
uniform vec2 viewportScale;

void main()
{
    vec2 uv0 = TexCoords * viewportScale;
    vec3 normal = texture(gNormal, uv0).xyz;
    if (dot(normal, normal) < 0.25)
    {
        FragColor = vec4(1.0);
        return;
    }
    vec3 fragPos = texture(gPosition, uv0).xyz;
    vec2 halfTexel = 0.5 / vec2(textureSize(gPosition, 0));
    vec2 lowest = halfTexel, highest = viewportScale - halfTexel;
    vec3 randomVec = texture(texNoise, TexCoords * noiseScaleVec).xyz;
    vec3 tangent = randomVec - normal * dot(randomVec, normal);
    if (dot(tangent, tangent) < 1e-6)
        tangent = abs(normal.x) < 0.9 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0);
    tangent = normalize(tangent - normal * dot(tangent, normal));
    mat3 tbn = mat3(tangent, cross(normal, tangent), normal);
    float nearest = min(fragPos.z + radius, -1e-4);

    int count = min(sampleSize, MAX_SSAO_SAMPLES);
    float occlusion = 0.0;
    for (int i = 0; i < count; ++i)
    {
        vec3 samplePos = fragPos + tbn * samples[i] * radius;
        vec4 clip = projection * vec4(samplePos, 1.0);
        vec2 uv = clip.xy / clip.w * 0.5 + 0.5;
        float sceneDepth = texture(gPosition, clamp(uv * viewportScale, lowest, highest)).z;
        occlusion += (sceneDepth >= samplePos.z + bias && sceneDepth < nearest) ? 1.0 : 0.0;
    }
    float open = 1.0 - occlusion / float(count);
    FragColor = vec4(vec3(open * open), 1.0);
}
