// Collision shapes for level objects: boxes from sizes and triangle meshes
// from a model's vertex and index lists.
#include <gtest/gtest.h>

#include "world/CollisionShapes.h"
#include "world_helpers.h"

namespace {

using worldtest::LogCapture;

// Lets a brace list of points be passed where a vector of vertices is expected.
std::vector<glm::vec3> verticesAt(std::initializer_list<glm::vec3> positions) { return positions; }

// The game never frees its shapes; a test that drops them would leak.
struct DeleteMeshShape {
    // The shape is deleted after its mesh store, which is freed separately here.
    void operator()(btBvhTriangleMeshShape* shape) const {
        delete shape->getMeshInterface();
        delete shape;
    }
};
using MeshShape = std::unique_ptr<btBvhTriangleMeshShape, DeleteMeshShape>;

// Reads the first indexed mesh of the store; the static_cast is unchecked, so this only holds
// while createTriangleMeshShape builds its store as a btTriangleMesh.
const btIndexedMesh& storeOf(btBvhTriangleMeshShape& shape) {
    auto* store = static_cast<btTriangleMesh*>(shape.getMeshInterface());
    return store->getIndexedMeshArray()[0];
}

// Sizes 2, 4 and 6 give half extents 1, 2 and 3; the margin lies inside these, so the extents with
// margin equal them exactly.
TEST(WorldShapes, BoxTakesHalfTheSize) {
    std::unique_ptr<btBoxShape> box(createBoxShape({2, 4, 6}));
    EXPECT_EQ(box->getHalfExtentsWithMargin(), btVector3(1, 2, 3));
}

// Seven indices hold 7 / 3 = 2 whole triangles, and the seventh index is dropped; the log first
// names the vertex and index counts, then the triangles stored and counted.
TEST(WorldShapes, SevenIndicesGiveTwoTrianglesAndTwoDebugLines) {
    const auto vertices = verticesAt({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}});
    LogCapture log;
    MeshShape shape(createTriangleMeshShape(vertices, {0, 1, 2, 2, 3, 4, 0}));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"debug|vert: 5, indi: 7", "debug|trimesh: 2, count: 2"}));
    EXPECT_EQ(shape->getMeshInterface()->getNumSubParts(), 1);
    EXPECT_EQ(storeOf(*shape).m_numTriangles, 2);
}

TEST(WorldShapes, CornersSharedByTwoTrianglesAreStoredOnce) {
    // A square as two triangles, every corner written out in full: six vertices, four distinct.
    const auto vertices = verticesAt({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    MeshShape shape(createTriangleMeshShape(vertices, {0, 1, 2, 3, 4, 5}));
    ASSERT_NE(shape, nullptr);
    const btIndexedMesh& store = storeOf(*shape);
    EXPECT_EQ(store.m_numTriangles, 2);
    // The store keeps four of the six given vertices, so corners at equal positions are welded
    // into one entry.
    EXPECT_EQ(store.m_numVertices, 4);
    EXPECT_EQ(store.m_vertexStride, 4 * static_cast<int>(sizeof(float)));  // four-component vertices
    EXPECT_EQ(store.m_indexType, PHY_INTEGER);                            // 32-bit indices
}

// With an identity pose the box around the mesh is the vertices' own bounds widened by the margin
// on each side, so the positions are neither moved nor scaled.
TEST(WorldShapes, PositionsAreTakenAsModelled) {
    const auto vertices = verticesAt({{-2, 0, -3}, {2, 0, -3}, {2, 5, 3}});
    MeshShape shape(createTriangleMeshShape(vertices, {0, 1, 2}));
    ASSERT_NE(shape, nullptr);
    btTransform identity;
    identity.setIdentity();
    btVector3 lo, hi;
    shape->getAabb(identity, lo, hi);
    const btScalar margin = shape->getMargin();
    EXPECT_NEAR(lo.x(), -2 - margin, 1e-4f);
    EXPECT_NEAR(hi.y(), 5 + margin, 1e-4f);
    EXPECT_NEAR(hi.z(), 3 + margin, 1e-4f);
    EXPECT_TRUE(shape->usesQuantizedAabbCompression());
}

// Neither the empty list nor the two-index list holds a whole triangle, so no shape is made; rfind
// at position 0 checks that the last log line starts with "warning|".
TEST(WorldShapes, MeshWithoutAWholeTriangleGivesNoShapeAndAWarning) {
    const auto vertices = verticesAt({{0, 0, 0}, {1, 0, 0}});
    for (const std::vector<uint32_t>& indices : {std::vector<uint32_t>{}, std::vector<uint32_t>{0, 1}}) {
        LogCapture log;
        EXPECT_EQ(createTriangleMeshShape(vertices, indices), nullptr) << indices.size() << " indices";
        const auto lines = log.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind("warning|", 0), 0u) << lines.back();
    }
}

// The second triangle points at index 9 with only three vertices, so it is dropped: one triangle
// stored, and three log lines, namely counts, "trimesh: 1, count: 1", then a warning.
TEST(WorldShapes, TrianglesPointingPastTheVerticesAreLeftOut) {
    const auto vertices = verticesAt({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    LogCapture log;
    MeshShape shape(createTriangleMeshShape(vertices, {0, 1, 2, 0, 1, 9}));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(storeOf(*shape).m_numTriangles, 1);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "debug|trimesh: 1, count: 1");
    EXPECT_EQ(lines[2].rfind("warning|", 0), 0u);
}

// Equal input still gives two shapes with two stores, so freeing one MeshShape leaves the other's
// store intact.
TEST(WorldShapes, EveryCallBuildsItsOwnStore) {
    const auto vertices = verticesAt({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    MeshShape first(createTriangleMeshShape(vertices, {0, 1, 2}));
    MeshShape second(createTriangleMeshShape(vertices, {0, 1, 2}));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->getMeshInterface(), second->getMeshInterface());
}

}  // namespace
