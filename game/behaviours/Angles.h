// Degrees are used in level files and behaviour parameters, radians inside the math.
#pragma once

inline constexpr float kDegreesToRadians = 0.017453292f;
