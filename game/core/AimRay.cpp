/*
 * Casts a segment through the physics world for a throw and returns the first point it hits, if
 * any. The closest-hit callback is narrowed so that the ray passes through objects without contact
 * response and through objects named as the player, the ball or the excluded ground check. What is
 * left is only what a throw can land on.
 */
#include "core/AimRay.h"

#include <cstring>

#include <btBulletDynamicsCommon.h>

#include "behaviours/ObjectNames.h"
#include "world/ExcludingClosestRayResultCallback.h"
#include "world/GameObject.h"
#include "world/Physics.h"

namespace {

class ThrowRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    using btCollisionWorld::ClosestRayResultCallback::ClosestRayResultCallback;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Triggers and other shapes without contact response never stop the ray.
        if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        if (const auto* owner = static_cast<const GameObject*>(object->getUserPointer())) {
            if (owner->name == kPlayerName || owner->name == kBallName || owner->name == kExcludedGroundCheckName)
                return false;
        }
        return btCollisionWorld::ClosestRayResultCallback::needsCollision(proxy);
    }
};

btVector3 toBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

}  // namespace

std::optional<glm::vec3> castThrowSegment(const glm::vec3& from, const glm::vec3& to) {
    btDiscreteDynamicsWorld* world = Physics::getInstance().dynamicsWorld;
    // With no dynamics world there is nothing to hit, so there is no point.
    if (!world) return std::nullopt;
    ThrowRayCallback callback(toBullet(from), toBullet(to));
    world->rayTest(toBullet(from), toBullet(to), callback);
    if (!callback.hasHit()) return std::nullopt;
    const btVector3& p = callback.m_hitPointWorld;
    return glm::vec3(p.x(), p.y(), p.z());
}
