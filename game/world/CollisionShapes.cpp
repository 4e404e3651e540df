#include "world/CollisionShapes.h"

#include <btBulletCollisionCommon.h>

#include "core/Logging.h"
#include "world/VectorConversion.h"

namespace {

constexpr bool kUse32BitIndices = true;
constexpr bool kUse4ComponentVertices = true;
// Welding equal corners costs time at load but keeps the store small.
constexpr bool kRemoveDuplicateVertices = true;
constexpr bool kQuantizedAabbCompression = true;
constexpr bool kBuildBvhNow = true;

}  // namespace

btBoxShape* createBoxShape(const glm::vec3& size) {
    return new btBoxShape(toBullet(size * 0.5f));
}

btBvhTriangleMeshShape* createTriangleMeshShape(const std::vector<glm::vec3>& positions,
                                                const std::vector<uint32_t>& indices) {
    spdlog::logger& log = mainLogger();
    // The store must outlive the shape, which only refers to it; both live until exit.
    auto* store = new btTriangleMesh(kUse32BitIndices, kUse4ComponentVertices);

    int added = 0;
    int skipped = 0;
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        const uint32_t a = indices[k], b = indices[k + 1], c = indices[k + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
            ++skipped;
            continue;
        }
        store->addTriangle(toBullet(positions[a]), toBullet(positions[b]), toBullet(positions[c]),
                           kRemoveDuplicateVertices);
        ++added;
    }

    log.debug(kTriangleMeshSizesLine, positions.size(), indices.size());
    log.debug(kTriangleMeshCountLine, store->getNumTriangles(), added);

    if (skipped > 0) {
        log.warn("collision mesh: {} triangles point past the {} vertices and were left out", skipped,
                 positions.size());
    }
    // A tree over an empty store is not a shape Bullet can collide with.
    if (added == 0) {
        log.warn("collision mesh with {} indices has no triangle; the object gets no body", indices.size());
        delete store;
        return nullptr;
    }
    return new btBvhTriangleMeshShape(store, kQuantizedAabbCompression, kBuildBvhNow);
}
