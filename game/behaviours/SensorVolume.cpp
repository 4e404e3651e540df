/*
 * Makes a game object's rigid body a sensor, and later recognises such bodies by their missing
 * contact response.
 */
#include "behaviours/SensorVolume.h"

#include <btBulletDynamicsCommon.h>

#include "world/GameObject.h"

bool makeSensorVolume(GameObject& owner) {
    btRigidBody* body = owner.rigidBody;
    if (!body) return false;
    body->setActivationState(DISABLE_DEACTIVATION);
    // setCollisionFlags replaces the whole flag set rather than adding to it.
    body->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body->setGravity(btVector3(0, 0, 0));
    return true;
}

bool isSensorVolume(const GameObject& partner) {
    return partner.rigidBody && !partner.rigidBody->hasContactResponse();
}
