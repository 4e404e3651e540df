// Where the player's capsule may go this frame. Bullet's character controller
// only sweeps against what already overlaps the ghost and stops short of what
// it hits; these sweeps run against the whole world, so the controller is
// handed a move that lands exactly, climbs steps, slides along walls, starts
// free of anything it was put into, and never tunnels.
// Used by UpdateModulePlayerController::applyWalkDirection.
#pragma once
#include <LinearMath/btVector3.h>

class btCollisionWorld;
class btCollisionObject;
class btConvexShape;
class btPairCachingGhostObject;

namespace playerwalk {

// Gap kept between the capsule and whatever it rests on or walks into, in units.
inline constexpr float kSkin = 0.01f;
// A surface whose normal has at least this upward part can be stood on (about 45 degrees).
inline constexpr float kWalkableNormalY = 0.7f;

struct Sweeper {
    btCollisionWorld* world;
    btPairCachingGhostObject* ghost;  // its filter is used, itself is skipped
    btConvexShape* shape;
};

struct WalkPlan {
    // The ghost is put here first (differs from the start only when the capsule had to be
    // pushed out of something or the move climbs a step),
    btVector3 corner;
    // then the controller moves it in a straight line to here.
    btVector3 end;
};

// grounded: the player stood on something in the last frame; only then are steps climbed.
WalkPlan planWalk(const Sweeper& sweeper, const btVector3& start, const btVector3& displacement, bool grounded,
                  float stepHeight);

// The kinematic body right under the capsule at this position, if any: the player rides on it.
const btCollisionObject* findMovingSupport(const Sweeper& sweeper, const btVector3& at);

}  // namespace playerwalk
