// Numbers a level file may spell but the world cannot use: inf and nan anywhere
// (Bullet drops such a body or its solver is poisoned) and a negative weight
// (it pushes a body into its contacts). The level check lists them; the loader refuses them.
#pragma once
#include <string>
#include <vector>

#include "world/LevelDescription.h"

namespace levelnumbers {
inline constexpr const char* kNotFinite = " is not a finite number";
inline constexpr const char* kNegativeWeight = "<weight> is negative: ";
}  // namespace levelnumbers

// Each unusable number of the object, as "<element> is not a finite number" and the like.
std::vector<std::string> unusableNumbers(const LevelObjectDescription& object);
