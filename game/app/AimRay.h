// The segment test of the aiming mark against the physics world: a sphere of the
// ball's size swept from one point to the next, returning the ball's centre where
// it first touches something. It looks through the player, the ground sensor,
// the ball itself and sensors such as death zones (the ball flies through those).
#pragma once
#include "app/AimMark.h"

std::optional<glm::vec3> castThrowSegment(const glm::vec3& from, const glm::vec3& to);
