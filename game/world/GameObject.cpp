#include "world/GameObject.h"

#include <cassert>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "behaviours/UpdateModule.h"
#include "world/Physics.h"
#include "world/Transform.h"

std::vector<GameObject*> objects;

namespace {

constexpr int16_t kDefaultFilterGroup = -1;

// Triangle meshes, terrain, static planes and the like cannot move, so Bullet
// has no inertia for them (shape types 21..29 except GImpact, 25).
bool hasLocalInertia(const btCollisionShape& shape) {
    return !btBroadphaseProxy::isNonMoving(shape.getShapeType());
}

btRigidBody* createBody(GameObject& object, btCollisionShape* shape, float mass, int16_t group, int16_t mask) {
    btVector3 localInertia(0, 0, 0);
    if (hasLocalInertia(*shape)) shape->calculateLocalInertia(mass, localInertia);

    // Everything else keeps Bullet's defaults; behaviours set flags in their start.
    btRigidBody::btRigidBodyConstructionInfo info(mass, object.transform, shape, localInertia);
    auto* body = new btRigidBody(info);

    btDiscreteDynamicsWorld* world = Physics::getInstance().dynamicsWorld;
    if (group == kDefaultFilterGroup) {
        world->addRigidBody(body);
    } else {
        world->addRigidBody(body, static_cast<int>(group), static_cast<int>(mask));
    }
    return body;
}

}  // namespace

GameObject* createGameObject(std::string name, glm::vec3 position, float rotationX, float rotationY,
                             float rotationZ, glm::vec3 scale, ModelImported* model, UpdateModule* module,
                             btCollisionShape* shape, float mass, int16_t group, int16_t mask) {
    auto* object = new GameObject();
    object->name = std::move(name);

    object->module = module;
    if (module) module->owner = object;
    object->model = model;

    object->transform = new Transform();
    object->transform->scale = scale;

    // T * Rx * Ry * Rz: a model point turns about Z first, then Y, then X.
    glm::mat4 m = object->transform->modelMatrix;
    m = glm::translate(m, position);
    m = glm::rotate(m, rotationX, glm::vec3(1.0f, 0.0f, 0.0f));
    m = glm::rotate(m, rotationY, glm::vec3(0.0f, 1.0f, 0.0f));
    m = glm::rotate(m, rotationZ, glm::vec3(0.0f, 0.0f, 1.0f));
    object->transform->modelMatrix = m;

    if (shape) {
        assert(Physics::getInstance().dynamicsWorld && "Physics::initialize must run before bodies are created");
        object->rigidBody = createBody(*object, shape, mass, group, mask);
        // Contacts and rays find their way back to the object through this.
        object->rigidBody->setUserPointer(object);
    }
    return object;
}
