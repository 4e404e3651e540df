// Closest-hit ray result that looks through the player's own collision
// objects (kPlayerName, kGroundCheckName). Used by the player camera's debug ray.
#pragma once
#include <btBulletCollisionCommon.h>


class ExcludingClosestRayResultCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    ExcludingClosestRayResultCallback(const btVector3& rayFromWorld, const btVector3& rayToWorld)
        : btCollisionWorld::ClosestRayResultCallback(rayFromWorld, rayToWorld) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& rayResult, bool normalInWorldSpace) override;
};
