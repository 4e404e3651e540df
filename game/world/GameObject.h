// One thing in the world: a name, an optional shared model, its pose, an
// optional rigid body and an optional behaviour. Objects live until exit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <glm/glm.hpp>

class ModelImported;
class Transform;
class UpdateModule;
class btRigidBody;
class btCollisionShape;

class GameObject {
public:
    std::string name;
    ModelImported* model = nullptr;    // shared, not owned
    Transform* transform = nullptr;    // owned
    btRigidBody* rigidBody = nullptr;  // owned; none without a collision shape
    UpdateModule* module = nullptr;    // its owner points back here
};

// The object list: rig objects, then the level's, then the player plane.
extern std::vector<GameObject*> objects;

// Rotations in radians, applied Z first, then Y, then X (M = T * Rx * Ry * Rz).
// group -1 adds the body with the world's default filtering and ignores mask.
GameObject* createGameObject(std::string name, glm::vec3 position, float rotationX, float rotationY,
                             float rotationZ, glm::vec3 scale, ModelImported* model, UpdateModule* module,
                             btCollisionShape* shape, float mass, int16_t group, int16_t mask);
