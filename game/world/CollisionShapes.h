// Collision shapes for level objects: boxes sized in the level file and
// triangle meshes from the positions of a model's first mesh. Called by the level loader.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class btBoxShape;
class btBvhTriangleMeshShape;

// Debug lines written while a triangle mesh is built (fmt patterns).
inline constexpr const char* kTriangleMeshSizesLine = "vert: {}, indi: {}";
inline constexpr const char* kTriangleMeshCountLine = "trimesh: {}, count: {}";

// size holds full edge lengths; the draw scale of the object never applies.
btBoxShape* createBoxShape(const glm::vec3& size);

// One triangle per three indices, positions as modelled (no scale, no pose).
// Returns nullptr, with a warning, when not one triangle can be made: the
// object then simply gets no body.
btBvhTriangleMeshShape* createTriangleMeshShape(const std::vector<glm::vec3>& positions,
                                                const std::vector<uint32_t>& indices);
