/*
 * Sweeps a ball-sized sphere through the physics world for the aiming mark and decides when a
 * cached mark must be swept again. castThrowSegmentMeeting runs one sweep through a callback that
 * skips sensors and the player's own bodies. AimTracker hands it to AimPointCache as the segment
 * cast and keeps the poses of the body met and of the goals, so a later move of any of them forces
 * a fresh sweep.
 */
#include "app/screens/AimRay.h"

#include <cstring>
#include <functional>

#include <btBulletDynamicsCommon.h>

#include "app/levels/PlayerRig.h"  // kBallRadius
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
        // Objects with no contact response, such as sensors, are skipped first; objects owning a
        // GameObject are then skipped by its name.
        if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        if (const auto* owner = static_cast<const GameObject*>(object->getUserPointer())) {
            if (owner->name == kPlayerName || owner->name == kBallName || owner->name == kGroundCheckName)
                return false;
        }
        return btCollisionWorld::ClosestConvexResultCallback::needsCollision(proxy);
    }
};

}  // namespace

std::optional<glm::vec3> castThrowSegment(const glm::vec3& from, const glm::vec3& to) {
    const btCollisionObject* ignored = nullptr;
    return castThrowSegmentMeeting(from, to, ignored);
}

std::optional<glm::vec3> castThrowSegmentMeeting(const glm::vec3& from, const glm::vec3& to,
                                                 const btCollisionObject*& metBody) {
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
    metBody = callback.m_hitCollisionObject;
    // The hit fraction interpolates between the two centres: a fraction of 0.25 on a segment from
    // (0,0,0) to (4,0,0) puts the centre at (1,0,0).
    return from + (to - from) * static_cast<float>(callback.m_closestHitFraction);
}

namespace {
// Closer than this (units, and parts of the rotation matrix) counts as not moved: a body
// at rest still differs by float noise from one world step to the next.
constexpr btScalar kStill = 1e-4f;

// Compares the origin and each basis row per component within kStill, so a body resting with float
// noise counts as not moved.
bool samePose(const btTransform& a, const btTransform& b) {
    const btVector3 d = a.getOrigin() - b.getOrigin();
    if (btFabs(d.x()) > kStill || btFabs(d.y()) > kStill || btFabs(d.z()) > kStill) return false;
    for (int row = 0; row < 3; ++row) {
        const btVector3 r = a.getBasis()[row] - b.getBasis()[row];
        if (btFabs(r.x()) > kStill || btFabs(r.y()) > kStill || btFabs(r.z()) > kStill) return false;
    }
    return true;
}
}  // namespace

// Each pose is compared with the one stored at the last sweep, not the previous frame, so slow
// drift builds up until it passes kStill and then forces a sweep.
bool AimTracker::watchedBodyMoved() const {
    for (const auto& [body, pose] : watched)
        if (!samePose(body->getWorldTransform(), pose)) return true;
    return false;
}

std::optional<glm::vec3> AimTracker::point(const ThrowFlight& flight, const glm::vec3& eye, const glm::vec3& front,
                                           bool fullStrength, const std::vector<const btCollisionObject*>& goals) {
    const btCollisionObject* met = nullptr;
    // The lambda writes met on every hit; firstHitOfFlight stops at its first hit, so met ends as
    // the body of that hit.
    const SegmentCast cast = [&met](const glm::vec3& from, const glm::vec3& to) {
        return castThrowSegmentMeeting(from, to, met);
    };
    const int sweepsBefore = cache.sweeps;
    const auto result = cache.point(flight, eye, front, fullStrength || watchedBodyMoved(), cast);
    // An unchanged sweep count means the cached point was reused, so the watched poses stay those
    // of the last real sweep.
    if (cache.sweeps == sweepsBefore) return result;
    // A new sweep: watch what it met and the goals.
    watched.clear();
    if (met) watched.emplace_back(met, met->getWorldTransform());
    for (const btCollisionObject* goal : goals)
        if (goal && goal != met) watched.emplace_back(goal, goal->getWorldTransform());
    return result;
}
