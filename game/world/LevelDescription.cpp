/*
 * Helpers over a parsed level: whether an element wants a model, its model file, the start points,
 * and the mapping from "xsi:type" text to a behaviour kind.
 */
#include "world/LevelDescription.h"

bool LevelObjectDescription::wantsModel() const {
    return name != levelvocab::kNoModelName && shader != levelvocab::kNoShader;
}

// For name "crate" this gives "models/crate/crate.obj"; the name is not checked here.
std::string LevelObjectDescription::modelPath() const { return "models/" + name + "/" + name + ".obj"; }

std::vector<glm::vec3> LevelDescription::playerStartPoints() const {
    std::vector<glm::vec3> points;
    for (const LevelObjectDescription& object : objects)
        if (object.behaviour && object.behaviour->kind == BehaviourKind::PlayerStartPoint) points.push_back(object.pos);
    return points;
}

BehaviourKind behaviourKindFromType(const std::string& type) {
    // Compared in this order, exactly and case-sensitively.
    if (type == levelvocab::kPlayerStartPoint) return BehaviourKind::PlayerStartPoint;
    if (type == levelvocab::kPointLight) return BehaviourKind::PointLight;
    if (type == levelvocab::kDeathZone) return BehaviourKind::DeathZone;
    if (type == levelvocab::kTessarite) return BehaviourKind::Tessarite;
    if (type == levelvocab::kRotatingObject) return BehaviourKind::RotatingObject;
    if (type == levelvocab::kCheckpoint) return BehaviourKind::Checkpoint;
    // Other text, including other case or surrounding spaces, is Unknown, and the reader then
    // reads no parameters for it.
    return BehaviourKind::Unknown;
}
