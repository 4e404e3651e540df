#version 330 core
// Scene objects textured from their world position: big, scaled level blocks tile
// their texture at a fixed density instead of stretching one copy over the block.
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 WorldPos;
out vec3 WorldNormal;
out vec3 ViewPos;
out vec3 ToEye;
out vec2 TexCoords;

// Texture repeats per world unit: block textures are drawn for a 2-unit tile.
const float kTilesPerUnit = 0.5;

// Projects along the dominant axis of the normal. The tangent is picked so that
// (tangent, normal x tangent, normal) is right-handed: images are never mirrored and
// normal-map green points up the image; v runs down the image, as the images are stored.
void worldTextureFrame(vec3 n, out vec3 tangent, out vec3 up)
{
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) {
        tangent = vec3(1.0, 0.0, 0.0);
        up = vec3(0.0, 0.0, n.y >= 0.0 ? -1.0 : 1.0);
    } else if (a.x >= a.z) {
        tangent = vec3(0.0, 0.0, n.x >= 0.0 ? -1.0 : 1.0);
        up = vec3(0.0, 1.0, 0.0);
    } else {
        tangent = vec3(n.z >= 0.0 ? 1.0 : -1.0, 0.0, 0.0);
        up = vec3(0.0, 1.0, 0.0);
    }
}

void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    vec4 viewPos = view * world;
    WorldPos = world.xyz;
    WorldNormal = mat3(transpose(inverse(model))) * aNormal;
    ViewPos = viewPos.xyz;
    vec3 eye = -(transpose(mat3(view)) * view[3].xyz);
    ToEye = eye - WorldPos;
    vec3 tangent, up;
    worldTextureFrame(WorldNormal, tangent, up);
    TexCoords = vec2(dot(WorldPos, tangent), -dot(WorldPos, up)) * kTilesPerUnit;
    gl_Position = projection * viewPos;
}
