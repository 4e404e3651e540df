/*
 * Rescales a stick's length past the dead zone and curves it, keeping the direction.
 */
#include "core/StickShaping.h"

#include <algorithm>
#include <cmath>

glm::vec2 shapeStick(glm::vec2 raw, float deadZone, float exponent) {
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) return glm::vec2(0.0f);
    const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    deadZone = std::clamp(deadZone, 0.0f, 0.99f);
    if (length <= deadZone) return glm::vec2(0.0f);
    // E.g. deadZone 0.2, length 0.6: past = 0.5, exponent 2 gives 0.25.
    const float past = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return raw / length * std::pow(past, std::max(exponent, 0.01f));
}
