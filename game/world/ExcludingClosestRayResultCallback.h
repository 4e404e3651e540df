// Closest-hit ray result that looks through the player's own collision
// objects ("player", "playergroundcheck"). Used by the player camera's debug ray.
#pragma once
#include <btBulletCollisionCommon.h>

inline constexpr const char* kExcludedPlayerName = "player";
inline constexpr const char* kExcludedGroundCheckName = "playergroundcheck";

class ExcludingClosestRayResultCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    ExcludingClosestRayResultCallback(const btVector3& rayFromWorld, const btVector3& rayToWorld)
        : btCollisionWorld::ClosestRayResultCallback(rayFromWorld, rayToWorld) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& rayResult, bool normalInWorldSpace) override;
};
