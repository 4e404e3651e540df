// Shared body of the scene fragment programs (included after "#version" and the
// preamble): Lambert/Phong lighting into the G-buffer, view-space position and
// normal for the ambient-occlusion pass, lit colour for the composition.
// Variants, defined by the program table (render/StandardShaders.cpp):
//   NORMAL_MAP  bend the normal with a tangent-space normal map ("useNormalMap" 1)
//   UNLIT       the texture colour as it is (glowing bulbs, lava); position and normal
//               still go to the G-buffer so the surface takes ambient occlusion
in vec3 WorldPos;
in vec3 WorldNormal;
#ifdef NORMAL_MAP
in vec3 WorldTangent;
#endif
in vec3 ViewPos;
in vec3 ToEye;
in vec2 TexCoords;

layout (location = 0) out vec4 gPosition;
layout (location = 1) out vec4 gNormal;
layout (location = 2) out vec4 gColor;

uniform sampler2D texture_diffuse;
#ifdef NORMAL_MAP
uniform sampler2D texture_normal;
uniform int useNormalMap;
#endif
uniform mat4 view;
// Added to every texture's mipmap level: below render scale 1 the coarser pixel grid
// would pick blurrier levels than the window shows (core/RenderScale.h).
uniform float textureLodBias;

#ifndef UNLIT
struct PointLight
{
    vec3 position;
    vec3 diffuse;
    float constant;
    float linear;
    float quadratic;
};

uniform PointLight pointlights[MAX_POINT_LIGHTS];
uniform int lightCount;
uniform float ambientTerm;
uniform float farPlane;      // the shadow map stores distance / farPlane
uniform samplerCube depthMap; // shadow cube map of pointlights[0]

const float kShininess = 32.0;
const float kSpecularStrength = 0.3;
// World size of one shadow-map texel at distance 1 (a 90-degree cube face over its texels).
const float kShadowTexelPerUnit = 2.0 / float(SHADOW_MAP_SIZE);

// Four taps spread around the lookup direction soften the edge; a tetrahedron keeps them
// apart whichever cube face they land on.
const vec3 kShadowTaps[4] = vec3[](
    vec3( 1.0,  1.0,  1.0), vec3( 1.0, -1.0, -1.0),
    vec3(-1.0,  1.0, -1.0), vec3(-1.0, -1.0,  1.0));

// Fraction of the first light blocked at this fragment (0 lit, 1 shadowed).
float shadowOfFirstLight(vec3 worldPos, vec3 n, float nDotL)
{
    vec3 fromLight = worldPos - pointlights[0].position;
    float lightDistance = length(fromLight);
    if (lightDistance >= farPlane)
        return 0.0;
    float texel = lightDistance * kShadowTexelPerUnit;
    // Looking up slightly off the surface, and comparing with a bias that grows at grazing
    // angles, hides acne without lifting the shadow off its caster.
    vec3 lookup = fromLight + n * (1.5 * texel);
    float current = length(lookup) - texel * (0.5 + 2.0 * (1.0 - nDotL));
    float spread = 0.9 * texel;
    float blocked = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        // An explicit level: this runs only for some pixels (lit side, within range), where
        // implicit derivatives are undefined; the cube map has level 0 only anyway.
        float closest = textureLod(depthMap, lookup + kShadowTaps[i] * spread, 0.0).r * farPlane;
        blocked += current > closest ? 1.0 : 0.0;
    }
    return blocked * 0.25;
}

// Lambert diffuse plus Phong specular from every uploaded light, with attenuation,
// the ambient term and the first light's shadow.
vec3 shade(vec3 albedo, vec3 worldPos, vec3 n, vec3 toEye)
{
    vec3 lit = albedo * ambientTerm;
    vec3 v = normalize(toEye);
    int count = min(lightCount, MAX_POINT_LIGHTS);
    // The first light's shadow is looked up once, ahead of the loop. Inside it the software
    // rasteriser runs the four cube-map taps for every light and masks them away afterwards,
    // which made the shadow cost as many times over as there are lights.
    float firstVisibility = 1.0;
    if (count > 0)
    {
        vec3 toLight = pointlights[0].position - worldPos;
        float nDotL = dot(n, toLight / length(toLight));
        if (nDotL > 0.0)
            firstVisibility = 1.0 - shadowOfFirstLight(worldPos, n, nDotL);
    }
    for (int i = 0; i < count; ++i)
    {
        vec3 toLight = pointlights[i].position - worldPos;
        float d = length(toLight);
        vec3 l = toLight / d;
        float nDotL = dot(n, l);
        if (nDotL <= 0.0)
            continue;
        float attenuation = 1.0 / (pointlights[i].constant + pointlights[i].linear * d
                                   + pointlights[i].quadratic * d * d);
        float specular = kSpecularStrength * pow(max(dot(reflect(-l, n), v), 0.0), kShininess);
        float visibility = i == 0 ? firstVisibility : 1.0;
        lit += (visibility * attenuation) * pointlights[i].diffuse * (albedo * nDotL + specular);
    }
    return lit;
}
#endif

// The surface normal, bent by the normal map when it is switched on and the tangent is usable.
vec3 surfaceNormal()
{
    vec3 n = normalize(WorldNormal);
#ifdef NORMAL_MAP
    // Sampled before any branch: the mipmap level comes from the texture coordinates'
    // screen-space derivatives, which are undefined where neighbouring pixels take
    // different branches (real GPUs then pick a wrong level at such edges).
    vec3 mapped = texture(texture_normal, TexCoords, textureLodBias).rgb * 2.0 - 1.0;
    if (useNormalMap != 1)
        return n;
    vec3 t = WorldTangent - dot(WorldTangent, n) * n;
    float tangentLength2 = dot(t, t);
    if (tangentLength2 < 1e-10)
        return n;
    t *= inversesqrt(tangentLength2);
    vec3 b = cross(n, t);
    return normalize(mat3(t, b, n) * mapped);
#else
    return n;
#endif
}

void main()
{
    vec3 n = surfaceNormal();
    gPosition = vec4(ViewPos, 1.0);
    gNormal = vec4(mat3(view) * n, 1.0);
#ifdef UNLIT
    gColor = texture(texture_diffuse, TexCoords, textureLodBias);
#else
    vec4 albedo = texture(texture_diffuse, TexCoords, textureLodBias);
    gColor = vec4(shade(albedo.rgb, WorldPos, n, ToEye), albedo.a);
#endif
}
