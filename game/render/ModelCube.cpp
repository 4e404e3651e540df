/*
 * Uploads a unit cube of 36 position-and-UV vertices into its own vertex array and draws it, and
 * builds the model matrix that stretches that cube into a thin bar between two points.
 * debugLineMatrix supplies the matrix; ModelCube::draw makes the program current, binds the array,
 * uploads the matrices and issues one 36-vertex draw. The constructor must run with a GL context
 * current, before any draw.
 */
#include "render/ModelCube.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "render/Shader.h"
#include "render/UniformUpload.h"

// clang-format off
const float kCubeVertices[kCubeVertexCount * kCubeFloatsPerVertex] = {
    // back (z = -0.5)
    -0.5f, -0.5f, -0.5f, 0.0f, 0.0f,   0.5f, -0.5f, -0.5f, 1.0f, 0.0f,   0.5f,  0.5f, -0.5f, 1.0f, 1.0f,
     0.5f,  0.5f, -0.5f, 1.0f, 1.0f,  -0.5f,  0.5f, -0.5f, 0.0f, 1.0f,  -0.5f, -0.5f, -0.5f, 0.0f, 0.0f,
    // front (z = 0.5)
    -0.5f, -0.5f,  0.5f, 0.0f, 0.0f,   0.5f, -0.5f,  0.5f, 1.0f, 0.0f,   0.5f,  0.5f,  0.5f, 1.0f, 1.0f,
     0.5f,  0.5f,  0.5f, 1.0f, 1.0f,  -0.5f,  0.5f,  0.5f, 0.0f, 1.0f,  -0.5f, -0.5f,  0.5f, 0.0f, 0.0f,
    // left (x = -0.5)
    -0.5f,  0.5f,  0.5f, 1.0f, 0.0f,  -0.5f,  0.5f, -0.5f, 1.0f, 1.0f,  -0.5f, -0.5f, -0.5f, 0.0f, 1.0f,
    -0.5f, -0.5f, -0.5f, 0.0f, 1.0f,  -0.5f, -0.5f,  0.5f, 0.0f, 0.0f,  -0.5f,  0.5f,  0.5f, 1.0f, 0.0f,
    // right (x = 0.5)
     0.5f,  0.5f,  0.5f, 1.0f, 0.0f,   0.5f,  0.5f, -0.5f, 1.0f, 1.0f,   0.5f, -0.5f, -0.5f, 0.0f, 1.0f,
     0.5f, -0.5f, -0.5f, 0.0f, 1.0f,   0.5f, -0.5f,  0.5f, 0.0f, 0.0f,   0.5f,  0.5f,  0.5f, 1.0f, 0.0f,
    // bottom (y = -0.5)
    -0.5f, -0.5f, -0.5f, 0.0f, 1.0f,   0.5f, -0.5f, -0.5f, 1.0f, 1.0f,   0.5f, -0.5f,  0.5f, 1.0f, 0.0f,
     0.5f, -0.5f,  0.5f, 1.0f, 0.0f,  -0.5f, -0.5f,  0.5f, 0.0f, 0.0f,  -0.5f, -0.5f, -0.5f, 0.0f, 1.0f,
    // top (y = 0.5)
    -0.5f,  0.5f, -0.5f, 0.0f, 1.0f,   0.5f,  0.5f, -0.5f, 1.0f, 1.0f,   0.5f,  0.5f,  0.5f, 1.0f, 0.0f,
     0.5f,  0.5f,  0.5f, 1.0f, 0.0f,  -0.5f,  0.5f,  0.5f, 0.0f, 0.0f,  -0.5f,  0.5f, -0.5f, 0.0f, 1.0f,
};
// clang-format on
static_assert(sizeof(kCubeVertices) == 720, "cube data is uploaded as 720 bytes");

namespace {
// Added to the end point's z when both ends share x and z, so a vertical line never points exactly
// along y; it is also the length used when the two ends coincide.
constexpr float kVerticalNudge = 0.001f;
}

glm::mat4 debugLineMatrix(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 target = to;
    if (from.x == to.x && from.z == to.z) target.z += kVerticalNudge;
    glm::vec3 d = target - from;
    float length = glm::length(d);
    // Where |z| >= 32768 the nudge is below a float's step and is rounded away.
    if (length == 0.0f) {
        d = glm::vec3(0.0f, 0.0f, kVerticalNudge);
        length = kVerticalNudge;
    }
    const glm::vec3 n = d / length;
    // With up = (0, 1, 0) this cross product is (-n.z, 0, n.x), always horizontal. Example: from
    // (0,0,0) to (0,2,0) is nudged to (0,2,0.001), so n is about (0, 1, 0.0005) and the axis is
    // (-0.0005, 0, 0). Turning by minus acos(n.y) about it carries the cube's y axis onto n.
    glm::vec3 axis = glm::cross(n, glm::vec3(0.0f, 1.0f, 0.0f));
    const float angle = -std::acos(glm::clamp(n.y, -1.0f, 1.0f));
    // A line along y has no axis to turn about (and a zero axis makes the matrix NaN);
    // the turn is then 0 or half a turn, the same about any horizontal axis.
    if (glm::dot(axis, axis) < 1e-12f) axis = glm::vec3(1.0f, 0.0f, 0.0f);

    // Applied to a vertex in reverse order: lift the cube to span y 0..1, scale it to the bar's
    // thickness and length, turn y onto the direction, then move its base to from.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), from);
    m = glm::rotate(m, angle, axis);
    m = glm::scale(m, glm::vec3(kDebugLineThickness, length, kDebugLineThickness));
    return glm::translate(m, glm::vec3(0.0f, 0.5f, 0.0f));
}

ModelCube::ModelCube(Shader* shader) : shader(shader) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCubeVertices), kCubeVertices, GL_STATIC_DRAW);
    // Twenty bytes per vertex: the position goes to attribute 0 and the texture coordinates to
    // attribute 1 from byte 12. The vertex array keeps this layout after it is unbound.
    const GLsizei stride = kCubeFloatsPerVertex * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
}

void ModelCube::draw(const glm::mat4& modelMatrix) {
    const GLuint id = shader->programId;
    glUseProgram(id);
    glBindVertexArray(vao);
    uploadObjectMatrices(id, modelMatrix);
    glDrawArrays(GL_TRIANGLES, 0, kCubeVertexCount);
    glBindVertexArray(0);
}
