#include "behaviours/PlayerWalk.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

namespace playerwalk {
namespace {

constexpr int kMaxSlides = 4;
constexpr float kTinyMove2 = 1e-12f;
// A move whose direction goes into a surface by less than this (cosine; about 0.06
// degrees) runs along it. Far above the rounding of Bullet's hit normals (below 1e-5);
// what it lets the capsule sink into a surface per unit moved, the push-out takes back.
constexpr float kAlongSurface = 1e-3f;
// Deeper than this inside something, the capsule is pushed out before it moves.
constexpr float kPushOutDepth = 1e-3f;
constexpr int kMaxPushes = 4;
// How far below the resting capsule a carrying platform is looked for.
constexpr float kSupportProbe = 0.05f;

// Something the capsule cannot pass through: not the ghost itself, not a sensor.
bool isSolid(const btCollisionObject* object, const btCollisionObject* me) {
    return object != me && object->hasContactResponse();
}

// Closest hit that blocks the move: solid, and facing the motion.
class BlockingHit : public btCollisionWorld::ClosestConvexResultCallback {
public:
    BlockingHit(const btCollisionObject* me, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), me(me), direction((to - from).normalized()) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* hit = result.m_hitCollisionObject;
        if (!isSolid(hit, me)) return 1.0f;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : hit->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface we move away from or along cannot stop us. Within a thousandth of a
        // surface Bullet reports it as hit at once, its normal rounded a few millionths
        // into the motion; taken as a block, a wall would stop every rise and every
        // step along it.
        if (normal.dot(direction) >= -kAlongSurface) return 1.0f;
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

// The deepest overlap of the capsule, placed at a point, with anything solid.
class DeepestContact : public btCollisionWorld::ContactResultCallback {
public:
    DeepestContact(const btCollisionObject* probe, const btCollisionObject* me) : probe(probe), me(me) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        if (!isSolid(other, me) || point.getDistance() >= depth) return 0.0f;
        depth = point.getDistance();
        // The normal points from the second object towards the first.
        outward = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0.0f;
    }

    float depth = 0.0f;  // negative inside
    btVector3 outward{0, 0, 0};

private:
    const btCollisionObject* probe;
    const btCollisionObject* me;
};

// A teleport next to a wall, or a body that moved into the player, can leave the
// capsule partly inside something; Bullet's controller only frees it from overlaps
// deeper than 0.2, and every sweep started inside is hit at once. Out to the skin first.
btVector3 pushOut(const Sweeper& s, btVector3 position) {
    btCollisionObject probe;
    probe.setCollisionShape(s.shape);
    btTransform pose = s.ghost->getWorldTransform();
    const btBroadphaseProxy* proxy = s.ghost->getBroadphaseHandle();
    for (int i = 0; i < kMaxPushes; ++i) {
        pose.setOrigin(position);
        probe.setWorldTransform(pose);
        DeepestContact contact(&probe, s.ghost);
        contact.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
        contact.m_collisionFilterMask = proxy->m_collisionFilterMask;
        s.world->contactTest(&probe, contact);
        if (contact.depth > -kPushOutDepth || contact.outward.length2() < kTinyMove2) break;
        position += contact.outward.normalized() * (kSkin - contact.depth);
    }
    return position;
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

WalkPlan planWalk(const Sweeper& s, const btVector3& start, const btVector3& displacement, bool grounded,
                  float stepHeight) {
    const btVector3 horizontal(displacement.x(), 0.0f, displacement.z());
    const float wanted = horizontal.length();
    const float dy = displacement.y();

    // The ghost is put at the freed start before the controller moves it.
    const btVector3 freed = pushOut(s, start);
    WalkPlan plan{freed, freed};
    const btVector3 walked = slideHorizontal(s, freed, horizontal);

    // Blocked while walking on the ground: try the same move lifted by a step.
    const bool blocked = horizontalDistance(freed, walked) < wanted - kSkin;
    if (grounded && dy <= 0.0f && blocked) {
        const btVector3 lifted = moveVertically(s, freed, stepHeight);
        const btVector3 stepped = slideHorizontal(s, lifted, horizontal);
        if (horizontalDistance(lifted, stepped) > horizontalDistance(freed, walked) + kSkin) {
            const float lift = lifted.y() - freed.y();
            Sweep landing;
            const btVector3 landed = dropOnto(s, stepped, lift - dy, &landing);
            // Only a step up onto something no higher than the step height above the
            // feet counts (the round bottom would otherwise ride up any edge bit by bit).
            if (landing.hit && landed.y() > freed.y() + kSkin &&
                landing.point.y() <= feetHeight(s, freed) + stepHeight + kSkin) {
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
