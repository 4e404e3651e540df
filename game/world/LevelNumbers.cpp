/*
 * Checks one object description for numbers the world cannot use and sorts each into refused or
 * merely unused findings. Whether a value matters is decided from the object itself: a weight
 * counts only when a collision shape is made, and orbit values only for a rotating object or a
 * light with rotating on. Each message is the element path of the value followed by a fixed phrase
 * from levelnumbers.
 */
#include "world/LevelNumbers.h"

#include <cmath>
#include <sstream>

namespace {

// False as soon as any component is inf or nan.
bool finite(const glm::vec3& value) { return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z); }

// Refused where `used`, otherwise noted with `why` the game never reads it.
void note(NumberFindings& found, bool used, const std::string& problem, const char* why) {
    // An unused finding reads, for example, "<weight> is not a finite number (not used by the
    // game: the object has no collision shape)".
    if (used)
        found.refused.push_back(problem);
    else
        found.unused.push_back(problem + levelnumbers::kNotUsed + why + ")");
}

}  // namespace

NumberFindings unusableNumbers(const LevelObjectDescription& object) {
    using namespace levelnumbers;
    NumberFindings found;
    if (!finite(object.pos)) found.refused.push_back(std::string("<pos>") + kNotFinite);
    if (!finite(object.rot)) found.refused.push_back(std::string("<rot>") + kNotFinite);
    if (!finite(object.scale)) found.refused.push_back(std::string("<scale>") + kNotFinite);
    // An absent box has nothing to check; only a present size is tested.
    if (object.boxSize && !finite(*object.boxSize)) found.refused.push_back(std::string("<boxShape><size>") + kNotFinite);

    // Only a collision shape makes a rigid body, and only a body has a mass.
    const bool hasShape = object.boxSize || (object.generateConvexHull && object.wantsModel());
    const char* noShape = "the object has no collision shape";
    if (!std::isfinite(object.weight)) note(found, hasShape, std::string("<weight>") + kNotFinite, noShape);
    // A nan weight fails this comparison, so it is reported once, as not finite, and not a second
    // time as negative.
    if (object.weight < 0.0f) {
        std::ostringstream shown;
        // Default stream formatting, so a weight of -2.5 yields "<weight> is negative: -2.5".
        shown << object.weight;
        note(found, hasShape, kNegativeWeight + shown.str(), noShape);
    }

    // An element without updateModule ends here; behaviour kinds other than the two below pass
    // through both checks with no findings.
    if (!object.behaviour) return found;
    const BehaviourDescription& behaviour = *object.behaviour;
    if (behaviour.kind == BehaviourKind::PointLight) {
        if (!std::isfinite(behaviour.quadratic)) found.refused.push_back(std::string("<updateModule><quadratic>") + kNotFinite);
        if (!std::isfinite(behaviour.linear)) found.refused.push_back(std::string("<updateModule><linear>") + kNotFinite);
        if (!std::isfinite(behaviour.constant)) found.refused.push_back(std::string("<updateModule><constant>") + kNotFinite);
        if (!finite(behaviour.color)) found.refused.push_back(std::string("<updateModule><color>") + kNotFinite);
        // Only the sign is checked; a nan component already gave the not-finite message and fails
        // this test.
        if (behaviour.color.x < 0.0f || behaviour.color.y < 0.0f || behaviour.color.z < 0.0f)
            found.refused.push_back(kNegativeColour);
    }
    if (behaviour.kind == BehaviourKind::PointLight || behaviour.kind == BehaviourKind::RotatingObject) {
        // A point light only orbits when "rotating" is on; a rotating object always moves.
        const bool moves = behaviour.kind == BehaviourKind::RotatingObject || behaviour.rotating;
        // This reason is attached only when moves is false, which happens only for a PointLight,
        // so the wording fits.
        const char* still = "the light does not rotate";
        if (!std::isfinite(behaviour.speed)) note(found, moves, std::string("<updateModule><speed>") + kNotFinite, still);
        if (!std::isfinite(behaviour.radius)) note(found, moves, std::string("<updateModule><radius>") + kNotFinite, still);
        if (!finite(behaviour.axis)) note(found, moves, std::string("<updateModule><axis>") + kNotFinite, still);
    }
    return found;
}
