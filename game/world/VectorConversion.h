// Between glm's vectors, which the game's math uses, and Bullet's, which the
// physics world wants. Used wherever the two meet: shapes, rays, the player and
// its ball, the debug drawer.
#pragma once
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>

inline btVector3 toBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
