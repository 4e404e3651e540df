/*
 * Casts one ray through the physics world and logs the closest hit object's name between a header
 * and a footer line. A reference picks either the plain or the excluding callback, so one ray test
 * and one result read serve both cameras.
 */
#include "world/DebugRay.h"

#include <btBulletDynamicsCommon.h>

#include "core/Logging.h"
#include "world/ExcludingClosestRayResultCallback.h"
#include "world/GameObject.h"
#include "world/Physics.h"
#include "world/VectorConversion.h"

const char* const kRayTestHeaderLine =
    "RayTest++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++";
const char* const kRayTestClosestPrefix = "closest: ";
const char* const kRayTestFooterLine =
    "---------------------------------------------------------------------------";

GameObject* castDebugRay(const glm::vec3& eye, const glm::vec3& front, float length, bool excludePlayer) {
    spdlog::logger& log = mainLogger();
    log.info(kRayTestHeaderLine);

    const btVector3 from = toBullet(eye);
    const btVector3 to = toBullet(eye + front * length);
    btCollisionWorld::ClosestRayResultCallback plain(from, to);
    ExcludingClosestRayResultCallback excluding(from, to);
    // Both callbacks live on the stack; the excluding one derives from the plain type, so it binds
    // to this reference.
    btCollisionWorld::ClosestRayResultCallback& callback = excludePlayer ? excluding : plain;

    Physics::getInstance().dynamicsWorld->rayTest(from, to, callback);

    GameObject* closest = nullptr;
    // A hit body without a user pointer names nothing, so nullptr is returned.
    if (callback.m_collisionObject) {
        closest = static_cast<GameObject*>(callback.m_collisionObject->getUserPointer());
    }
    if (closest) log.info("{}{}", kRayTestClosestPrefix, closest->name);

    log.info(kRayTestFooterLine);
    return closest;
}
