#include "behaviours/UpdateModuleRotatingObject.h"

#include <btBulletDynamicsCommon.h>

#include "behaviours/Orbit.h"
#include "core/GameState.h"
#include "world/GameObject.h"
#include "world/Physics.h"
#include "world/Transform.h"
#include "world/VectorConversion.h"

UpdateModuleRotatingObject::UpdateModuleRotatingObject(float speed, float radius, glm::vec3 axis)
    : radius(radius), speed(speed), axis(axis) {}

void UpdateModuleRotatingObject::start() {
    center = owner->transform->position();
    btRigidBody* body = owner->rigidBody;
    if (!body) return;

    // A static body would stay behind while the model moves: players would stand
    // on air and fall through what they see. A kinematic body takes its pose from
    // the Transform at every step. Re-added so the world files it as moving.
    btDiscreteDynamicsWorld* world = Physics::getInstance().dynamicsWorld;
    const btBroadphaseProxy* proxy = body->getBroadphaseHandle();
    const int group = proxy ? proxy->m_collisionFilterGroup : int(btBroadphaseProxy::StaticFilter);
    const int mask = proxy ? proxy->m_collisionFilterMask
                           : int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    world->removeRigidBody(body);
    body->setMassProps(0.0f, btVector3(0, 0, 0));
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    world->addRigidBody(body, group, mask);
    body->forceActivationState(DISABLE_DEACTIVATION);
    Physics::getInstance().addStepListener(this);
}

void UpdateModuleRotatingObject::update() {
    frameStartElapsed = elapsed;
    elapsed += GameState::getInstance().deltaTime;
    owner->transform->modelMatrix = orbitMatrix(center, speed, elapsed, axis, radius);

    btRigidBody* body = owner->rigidBody;
    if (!body) return;
    // Bullet reads the kinematic pose at the next step anyway; taking it now lets
    // the player's walk step of this frame see the platform where it is drawn.
    btTransform pose;
    owner->transform->getWorldTransform(pose);
    body->setWorldTransform(pose);
    Physics::getInstance().dynamicsWorld->updateSingleAabb(body);
}

void UpdateModuleRotatingObject::beforeWorldStep(float frameFraction) {
    if (!owner->rigidBody) return;
    const float at = frameFraction >= 1.0f ? elapsed : frameStartElapsed + (elapsed - frameStartElapsed) * frameFraction;
    owner->transform->modelMatrix = orbitMatrix(center, speed, at, axis, radius);
}

void UpdateModuleRotatingObject::atWorldStepStart() {
    btRigidBody* body = owner->rigidBody;
    if (!body) return;
    // Turning about `axis` through `center`: the whole body at speed degrees per second,
    // its origin along the circle. (Also keeps a jump in the pose, such as the start-up
    // frames' motion while the world stood still, from becoming a speed.)
    btVector3 spin(0, 0, 0);
    if (glm::dot(axis, axis) > 0.0f) spin = toBullet(glm::normalize(axis) * glm::radians(speed));
    const btVector3 arm = body->getWorldTransform().getOrigin() - toBullet(center);
    body->setAngularVelocity(spin);
    body->setLinearVelocity(spin.cross(arm));
}
