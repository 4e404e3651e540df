// The circular motion of rotating objects and rotating lights: T(center) x
// R(speed x elapsed, axis) x T(radius, 0, 0). Speed in degrees per second.
#pragma once
#include <glm/glm.hpp>

glm::mat4 orbitMatrix(const glm::vec3& center, float speed, float elapsed, const glm::vec3& axis, float radius);
