/*
 * Sweeps a ball-sized sphere through the physics world from one point to another and returns where
 * its centre is when it first touches something. ThrowSweepCallback decides what the sweep may
 * hit, skipping objects with no contact response and the objects named as player, ball or ground
 * check.
 */
#include "app/AimRay.h"

#include <cstring>

#include <btBulletDynamicsCommon.h>

#include "app/PlayerRig.h"  // kBallRadius
#include "world/ExcludingClosestRayResultCallback.h"
#include "world/GameObject.h"
#include "world/ObjectNames.h"
#include "world/Physics.h"
#include "world/VectorConversion.h"

namespace {

class ThrowSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    using btCollisionWorld::ClosestConvexResultCallback::ClosestConvexResultCallback;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Objects without contact response are never hit, whatever their owner.
        if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        // Objects with no GameObject in their user pointer skip the name test and go on to the
        // base filter.
        if (const auto* owner = static_cast<const GameObject*>(object->getUserPointer())) {
            if (owner->name == kPlayerName || owner->name == kBallName || owner->name == kGroundCheckName)
                return false;
        }
        // The base callback still applies its collision group and mask test.
        return btCollisionWorld::ClosestConvexResultCallback::needsCollision(proxy);
    }
};

}  // namespace

std::optional<glm::vec3> castThrowSegment(const glm::vec3& from, const glm::vec3& to) {
    btDiscreteDynamicsWorld* world = Physics::getInstance().dynamicsWorld;
    if (!world) return std::nullopt;
    // The ball, not a point: it touches an edge or the floor before its centre would.
    static btSphereShape ball(kBallRadius);
    btTransform start, end;
    start.setIdentity();
    end.setIdentity();
    start.setOrigin(toBullet(from));
    end.setOrigin(toBullet(to));
    ThrowSweepCallback callback(start.getOrigin(), end.getOrigin());
    world->convexSweepTest(&ball, start, end, callback);
    if (!callback.hasHit()) return std::nullopt;
    // The closest hit fraction interpolates the segment: from (0,0,0) to (10,0,0) with fraction
    // 0.3 gives (3,0,0), the ball's centre at first contact, not the contact point.
    return from + (to - from) * static_cast<float>(callback.m_closestHitFraction);
}
