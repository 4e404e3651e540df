#include "app/levels/LevelLoader.h"
#include "world/LevelPresentation.h"

#include <cmath>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>

#include "app/levels/PlayerRig.h"
#include "behaviours/UpdateModuleCheckpoint.h"
#include "behaviours/UpdateModuleDeathZone.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePointlight.h"
#include "behaviours/UpdateModuleRotatingObject.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "core/BestTimes.h"
#include "core/Logging.h"
#include "render/ModelCache.h"
#include "render/ModelImported.h"
#include "render/StandardShaders.h"
#include "world/CollisionShapes.h"
#include "world/GameObject.h"
#include "world/LevelNumbers.h"
#include "world/Transform.h"

namespace {

std::string objectLabel(const std::string& path, const LevelObjectDescription& object) {
    return path + ": object " + std::to_string(object.index) + " (" + shownLevelText(object.name) + ")";
}

bool needsPlayer(const LevelObjectDescription& object) {
    return object.behaviour && (object.behaviour->kind == BehaviourKind::PlayerStartPoint ||
                                object.behaviour->kind == BehaviourKind::DeathZone ||
                                object.behaviour->kind == BehaviourKind::Checkpoint);
}

// The reader has checked every value; what is left is what the level needs from the game.
UpdateModulePlayerController* playerControllerFor(const LevelDescription& level, const std::string& path) {
    UpdateModulePlayerController* controller =
        playerObject ? dynamic_cast<UpdateModulePlayerController*>(playerObject->module) : nullptr;
    for (const LevelObjectDescription& object : level.objects) {
        if (needsPlayer(object) && !controller)
            throw LevelLoadError(objectLabel(path, object) + ": " + object.behaviour->type +
                                 " needs the player, but the player rig is not built");
    }
    return controller;
}

// Level models are shared by name + shader; a shader outside the table means no model.
ModelImported* objectModel(const LevelObjectDescription& object) {
    if (!object.wantsModel()) return nullptr;
    const std::string key = object.modelKey();
    if (ModelImported* cached = findCachedModel(key)) return cached;
    Shader* program = findStandardShader(object.shader);
    if (!program) {
        if (isStandardShaderName(object.shader))
            mainLogger().error("level model {} loaded before the standard shaders were built", key);
        return nullptr;
    }
    auto* model = new ModelImported(object.modelPath().c_str(), program);  // cached until exit
    cacheModel(key, model);
    return model;
}

btCollisionShape* objectShape(const LevelObjectDescription& object, const ModelImported* model,
                              const std::string& path) {
    if (object.boxSize) return createBoxShape(*object.boxSize);
    if (!object.generateConvexHull || !model) return nullptr;
    // A model file that failed to import has no meshes to collide with.
    if (model->meshes.empty()) {
        mainLogger().warn(kMeshlessHullWarning, path, object.index, shownLevelText(object.name), object.modelPath());
        return nullptr;
    }
    const Mesh& mesh = model->meshes.front();
    std::vector<glm::vec3> positions;
    positions.reserve(mesh.vertices.size());
    for (const Vertex& vertex : mesh.vertices) positions.push_back(vertex.position);
    return createTriangleMeshShape(positions, mesh.indices);
}

UpdateModule* objectModule(const LevelObjectDescription& object, UpdateModulePlayerController* controller) {
    if (!object.behaviour) return nullptr;
    const BehaviourDescription& behaviour = *object.behaviour;
    switch (behaviour.kind) {
    case BehaviourKind::PlayerStartPoint:
        // The spawn point is the position as written: the level offset does not move the player.
        controller->spawnPosition = object.pos;
        return nullptr;
    case BehaviourKind::PointLight: {
        auto* light = new UpdateModulePointlight(behaviour.constant, behaviour.linear, behaviour.color,
                                                 behaviour.quadratic);
        light->rotating = behaviour.rotating;
        light->speed = behaviour.speed;
        light->radius = behaviour.radius;
        light->axis = behaviour.axis;
        return light;
    }
    case BehaviourKind::DeathZone:
        return new UpdateModuleDeathZone(controller);
    case BehaviourKind::Tessarite:
        return new UpdateModuleTessarite();
    case BehaviourKind::RotatingObject:
        return new UpdateModuleRotatingObject(behaviour.speed, behaviour.radius, behaviour.axis);
    case BehaviourKind::Checkpoint:
        return new UpdateModuleCheckpoint(controller);
    case BehaviourKind::Unknown:
        break;
    }
    return nullptr;
}

// The reader accepts every number strtof spells; inf, nan and a negative weight only
// turn up later as a body Bullet drops or a solver that never recovers. Refuse them
// before anything is built, with the first one found.
void refuseUnusableNumbers(const LevelDescription& level, const std::string& path) {
    const glm::vec3& offset = level.offset;
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z))
        throw LevelLoadError(path + ": <offset>" + levelnumbers::kNotFinite);
    for (const LevelObjectDescription& object : level.objects) {
        const NumberFindings found = unusableNumbers(object);
        if (!found.refused.empty()) throw LevelLoadError(objectLabel(path, object) + ": " + found.refused.front());
    }
}

// Static objects never move, so their culling sphere is measured once, here.
void measureCullingSphere(Transform& transform, const ModelImported& model) {
    transform.scaledModelMatrix = transform.modelMatrix * glm::scale(glm::mat4(1.0f), transform.scale);
    transform.boundCenter = model.computeCenter(transform.scaledModelMatrix);
    transform.boundRadius = model.computeRadius(transform.boundCenter, transform.scaledModelMatrix);
}

}  // namespace

void buildLevel(const LevelDescription& level, const std::string& path, std::vector<GameObject*>& objects) {
    refuseUnusableNumbers(level, path);
    UpdateModulePlayerController* controller = playerControllerFor(level, path);
    mainLogger().debug(kLevelOffsetLog, glm::to_string(level.offset));

    int counter = 0;
    for (const LevelObjectDescription& object : level.objects) {
        const glm::vec3 position = object.pos + level.offset;
        const glm::vec3 rotation = glm::radians(object.rot);
        ModelImported* model = objectModel(object);
        btCollisionShape* shape = objectShape(object, model, path);
        UpdateModule* module = objectModule(object, controller);
        GameObject* created = createGameObject(object.name + std::to_string(counter), position, rotation.x, rotation.y,
                                               rotation.z, object.scale, model, module, shape, object.weight, -1, -1);
        if (object.weight == 0.0f && model) measureCullingSphere(*created->transform, *model);
        objects.push_back(created);
        ++counter;
    }
    mainLogger().info(kLevelLoadedLog, counter, path);
}

void loadLevel(const std::string& path, std::vector<GameObject*>& objects) {
    const std::string text = readLevelText(path);
    const LevelDescription level = readLevel(text, path);
    // What the level's author should mend, though the level plays as it is.
    for (const std::string& warning : level.warnings) mainLogger().warn(warning);
    buildLevel(level, path, objects);
    setLevelPresentation(level);
    // A best time belongs to the level as it was played: an edited file starts afresh.
    levelPresentation().contentHash = levelContentHash(text);
}
