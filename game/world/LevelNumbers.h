// Numbers a level file may spell but the world cannot use: inf and nan where they reach
// physics or drawing (Bullet drops such a body or its solver is poisoned; a light turns
// the picture black), a negative weight on a body and a negative light colour. The level
// check lists them; the loader refuses them. The same values where the game never uses
// them (a weight without a collision shape, the orbit of a light that does not orbit)
// are only worth a word.
#pragma once
#include <string>
#include <vector>

#include "world/LevelDescription.h"

namespace levelnumbers {
inline constexpr const char* kNotFinite = " is not a finite number";
inline constexpr const char* kNegativeWeight = "<weight> is negative: ";
inline constexpr const char* kNegativeColour = "<updateModule><color> has a negative component";
inline constexpr const char* kNotUsed = " (not used by the game: ";
}  // namespace levelnumbers

struct NumberFindings {
    std::vector<std::string> refused;  // "<pos> is not a finite number" and the like
    std::vector<std::string> unused;   // the same for values the game never reads, with the reason
};

NumberFindings unusableNumbers(const LevelObjectDescription& object);
