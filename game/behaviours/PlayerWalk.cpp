#include "behaviours/PlayerWalk.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

namespace playerwalk {
namespace {

constexpr int kMaxSlides = 4;
constexpr float kTinyMove2 = 1e-12f;
// How far below the resting capsule a carrying platform is looked for.
constexpr float kSupportProbe = 0.05f;

// Closest hit that blocks the move: not the ghost, not a sensor, and facing the motion.
class BlockingHit : public btCollisionWorld::ClosestConvexResultCallback {
public:
    BlockingHit(const btCollisionObject* me, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), me(me), direction(to - from) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* hit = result.m_hitCollisionObject;
        if (hit == me || !hit->hasContactResponse()) return 1.0f;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : hit->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface we move away from or along cannot stop us.
        if (normal.dot(direction) >= 0.0f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* me;
    btVector3 direction;
};

struct Sweep {
    bool hit = false;
    float travel = 0.0f;       // distance moved before the hit, skin kept
    float hitDistance = 0.0f;  // distance moved until touching
    btVector3 point{0, 0, 0};  // where it touched, world space
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

Sweep sweep(const Sweeper& s, const btVector3& from, const btVector3& move) {
    Sweep result;
    const float length = move.length();
    if (length * length < kTinyMove2) return result;

    btTransform start = s.ghost->getWorldTransform();
    btTransform end = start;
    start.setOrigin(from);
    end.setOrigin(from + move);
    BlockingHit callback(s.ghost, from, from + move);
    const btBroadphaseProxy* proxy = s.ghost->getBroadphaseHandle();
    callback.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
    callback.m_collisionFilterMask = proxy->m_collisionFilterMask;
    s.world->convexSweepTest(s.shape, start, end, callback);

    result.travel = length;
    if (!callback.hasHit()) return result;

    result.hit = true;
    result.normal = callback.m_hitNormalWorld.normalized();
    result.point = callback.m_hitPointWorld;
    result.object = callback.m_hitCollisionObject;
    const btVector3 direction = move / length;
    // Back off along the move so that the gap measured along the normal is the skin.
    const float facing = -direction.dot(result.normal);
    const float hitDistance = callback.m_closestHitFraction * length;
    result.hitDistance = hitDistance;
    const float backOff = std::min(hitDistance, kSkin / std::max(facing, 0.05f));
    result.travel = std::max(hitDistance - backOff, 0.0f);
    return result;
}

// Horizontal move, sliding along walls; never gains or loses height.
btVector3 slideHorizontal(const Sweeper& s, btVector3 position, btVector3 move) {
    for (int i = 0; i < kMaxSlides && move.length2() > kTinyMove2; ++i) {
        const Sweep hit = sweep(s, position, move);
        const float length = move.length();
        position += move * (hit.travel / length);
        if (!hit.hit) break;
        move *= (length - hit.travel) / length;
        btVector3 wallNormal(hit.normal.x(), 0.0f, hit.normal.z());
        if (wallNormal.length2() < kTinyMove2) break;
        wallNormal.normalize();
        move -= wallNormal * move.dot(wallNormal);
    }
    return position;
}

// Vertical move; a steep surface on the way lets the capsule slip off it, ground stops it.
btVector3 moveVertically(const Sweeper& s, btVector3 position, float dy, Sweep* landing = nullptr) {
    btVector3 move(0.0f, dy, 0.0f);
    for (int i = 0; i < kMaxSlides && move.length2() > kTinyMove2; ++i) {
        const Sweep hit = sweep(s, position, move);
        const float length = move.length();
        position += move * (hit.travel / length);
        if (!hit.hit) break;
        if (landing) *landing = hit;
        if (hit.normal.y() >= kWalkableNormalY) break;
        move *= (length - hit.travel) / length;
        move -= hit.normal * move.dot(hit.normal);
    }
    return position;
}

// Straight down until something is hit, without slipping off edges.
btVector3 dropOnto(const Sweeper& s, const btVector3& position, float depth, Sweep* landing) {
    *landing = sweep(s, position, btVector3(0.0f, -depth, 0.0f));
    return position - btVector3(0.0f, landing->travel, 0.0f);
}

// The vertical part of the move. On the ground a move down first looks for
// ground within snapDepth, so walking down steps and slopes keeps the feet on it.
btVector3 settle(const Sweeper& s, const btVector3& position, float dy, float snapDepth) {
    if (dy <= 0.0f && snapDepth > -dy) {
        Sweep landing;
        const btVector3 snapped = dropOnto(s, position, snapDepth, &landing);
        if (landing.hit) return snapped;
    }
    return moveVertically(s, position, dy);
}

// Box edges are rounded by their collision margin: a capsule set down near an
// edge can end closer than the skin to the flat top beyond it, and the next
// horizontal sweep would then scrape along that top and stop. Keep the gap.
btVector3 keepSkinBelow(const Sweeper& s, btVector3 position) {
    const Sweep probe = sweep(s, position, btVector3(0.0f, -2.0f * kSkin, 0.0f));
    if (probe.hit && probe.normal.y() >= kWalkableNormalY && probe.hitDistance < kSkin) {
        position.setY(position.y() + kSkin - probe.hitDistance);
    }
    return position;
}

float feetHeight(const Sweeper& s, const btVector3& position) {
    btVector3 low, high;
    btTransform pose = s.ghost->getWorldTransform();
    pose.setOrigin(position);
    s.shape->getAabb(pose, low, high);
    return low.y();
}

float horizontalDistance(const btVector3& a, const btVector3& b) {
    return btVector3(b.x() - a.x(), 0.0f, b.z() - a.z()).length();
}

}  // namespace

WalkPlan planWalk(const Sweeper& s, const btVector3& from, const btVector3& displacement, bool grounded,
                  float stepHeight) {
    const btVector3 horizontal(displacement.x(), 0.0f, displacement.z());
    const float wanted = horizontal.length();
    const float dy = displacement.y();

    WalkPlan plan{from, from};
    const btVector3 walked = slideHorizontal(s, from, horizontal);

    // Blocked while walking on the ground: try the same move lifted by a step.
    const bool blocked = horizontalDistance(from, walked) < wanted - kSkin;
    if (grounded && dy <= 0.0f && blocked) {
        const btVector3 lifted = moveVertically(s, from, stepHeight);
        const btVector3 stepped = slideHorizontal(s, lifted, horizontal);
        if (horizontalDistance(lifted, stepped) > horizontalDistance(from, walked) + kSkin) {
            const float lift = lifted.y() - from.y();
            Sweep landing;
            const btVector3 landed = dropOnto(s, stepped, lift - dy, &landing);
            // Only a step up onto something no higher than the step height above the
            // feet counts (the round bottom would otherwise ride up any edge bit by bit).
            if (landing.hit && landed.y() > from.y() + kSkin &&
                landing.point.y() <= feetHeight(s, from) + stepHeight + kSkin) {
                plan.corner = stepped;
                plan.end = keepSkinBelow(s, landed);
                return plan;
            }
        }
    }
    plan.end = keepSkinBelow(s, settle(s, walked, dy, grounded ? stepHeight : 0.0f));
    return plan;
}

const btCollisionObject* findMovingSupport(const Sweeper& s, const btVector3& at) {
    const Sweep hit = sweep(s, at, btVector3(0.0f, -(kSkin + kSupportProbe), 0.0f));
    if (!hit.hit || !hit.object->isKinematicObject()) return nullptr;
    return hit.object;
}

}  // namespace playerwalk
