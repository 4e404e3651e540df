#include "world/LevelNumbers.h"

#include <cmath>
#include <sstream>


namespace {

void checkFinite(std::vector<std::string>& found, const char* label, const glm::vec3& value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z))
        found.push_back(std::string(label) + levelnumbers::kNotFinite);
}

void checkFinite(std::vector<std::string>& found, const char* label, float value) {
    if (!std::isfinite(value)) found.push_back(std::string(label) + levelnumbers::kNotFinite);
}

}  // namespace

std::vector<std::string> unusableNumbers(const LevelObjectDescription& object) {
    std::vector<std::string> found;
    checkFinite(found, "<pos>", object.pos);
    checkFinite(found, "<rot>", object.rot);
    checkFinite(found, "<scale>", object.scale);
    checkFinite(found, "<weight>", object.weight);
    if (object.weight < 0.0f) {
        std::ostringstream shown;
        shown << object.weight;
        found.push_back(levelnumbers::kNegativeWeight + shown.str());
    }
    if (object.boxSize) checkFinite(found, "<boxShape><size>", *object.boxSize);
    if (!object.behaviour) return found;
    const BehaviourDescription& behaviour = *object.behaviour;
    if (behaviour.kind == BehaviourKind::PointLight) {
        checkFinite(found, "<updateModule><quadratic>", behaviour.quadratic);
        checkFinite(found, "<updateModule><linear>", behaviour.linear);
        checkFinite(found, "<updateModule><constant>", behaviour.constant);
        checkFinite(found, "<updateModule><color>", behaviour.color);
    }
    if (behaviour.kind == BehaviourKind::PointLight || behaviour.kind == BehaviourKind::RotatingObject) {
        checkFinite(found, "<updateModule><speed>", behaviour.speed);
        checkFinite(found, "<updateModule><radius>", behaviour.radius);
        checkFinite(found, "<updateModule><axis>", behaviour.axis);
    }
    return found;
}
