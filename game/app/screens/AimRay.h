// The segment test of the aiming mark against the physics world: a sphere of the
// ball's size swept from one point to the next, returning the ball's centre where
// it first touches something. It looks through the player, the ground sensor,
// the ball itself and sensors such as death zones (the ball flies through those).
#pragma once
#include <utility>
#include <vector>

#include <LinearMath/btTransform.h>

#include "app/screens/AimMark.h"

class btCollisionObject;

std::optional<glm::vec3> castThrowSegment(const glm::vec3& from, const glm::vec3& to);
// The same, and metBody names the body touched (unchanged when nothing is).
std::optional<glm::vec3> castThrowSegmentMeeting(const glm::vec3& from, const glm::vec3& to,
                                                 const btCollisionObject*& metBody);

// The mark's point from frame to frame in the physics world. The faint mark (ball out of
// the hand) is swept again when the view or the player moved (AimPointCache), and also
// when the body the last sweep met or one of the goals has moved: a spinning bar, a
// moving platform, the hopping goal. Bodies at rest cost one pose comparison each.
class AimTracker {
public:
    std::optional<glm::vec3> point(const ThrowFlight& flight, const glm::vec3& eye, const glm::vec3& front,
                                   bool fullStrength, const std::vector<const btCollisionObject*>& goals);
    int sweeps() const { return cache.sweeps; }

private:
    bool watchedBodyMoved() const;

    AimPointCache cache;
    std::vector<std::pair<const btCollisionObject*, btTransform>> watched;
};
