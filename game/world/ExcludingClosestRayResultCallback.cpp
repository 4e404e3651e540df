#include "world/ExcludingClosestRayResultCallback.h"

#include "world/GameObject.h"
#include "world/ObjectNames.h"

namespace {
// Returned for an ignored hit; larger than any real fraction, so nothing is narrowed.
constexpr btScalar kIgnoredHitFraction = 9999.9f;
}  // namespace

btScalar ExcludingClosestRayResultCallback::addSingleResult(btCollisionWorld::LocalRayResult& rayResult,
                                                            bool normalInWorldSpace) {
    // An object the game did not make carries no GameObject; it is hit like any other.
    const auto* object = static_cast<const GameObject*>(rayResult.m_collisionObject->getUserPointer());
    if (object && (object->name == kGroundCheckName || object->name == kPlayerName)) {
        return kIgnoredHitFraction;
    }
    return btCollisionWorld::ClosestRayResultCallback::addSingleResult(rayResult, normalInWorldSpace);
}
