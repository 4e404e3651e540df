// A unit cube with its own vertex array, drawn with the debug-line program:
// the physics debug drawer stretches it into one bar per line.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "render/Model.h"

class Shader;

// 36 vertices of (x, y, z, u, v): six faces of two triangles, side 1, centred on the origin.
inline constexpr int kCubeVertexCount = 36;
inline constexpr int kCubeFloatsPerVertex = 5;
extern const float kCubeVertices[kCubeVertexCount * kCubeFloatsPerVertex];

// Bars are this thick in both cross directions, in world units.
inline constexpr float kDebugLineThickness = 0.04f;

// The model matrix that turns the unit cube into a bar from `from` to `to`.
// Vertical and zero-length lines are nudged by 0.001 along z so the rotation axis never vanishes.
glm::mat4 debugLineMatrix(const glm::vec3& from, const glm::vec3& to);

class ModelCube : public Model {
public:
    explicit ModelCube(Shader* shader);

    // Draws the cube with the view and projection of GameState; counts no triangles.
    void draw(const glm::mat4& modelMatrix) override;

    Shader* shader = nullptr;  // not owned
    uint32_t vbo = 0;
    uint32_t vao = 0;
};
