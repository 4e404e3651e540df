#include "behaviours/UpdateModuleTessarite.h"

#include <cstdint>

#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include "behaviours/Sound.h"
#include "core/GameState.h"
#include "core/ProgramState.h"
#include "world/GameObject.h"
#include "world/ObjectNames.h"
#include "world/Physics.h"

namespace {
const btVector3 kHopVelocity(0.0f, 5.0f, 0.0f);  // units per second up
const btVector3 kHopSpin(0.0f, 5.0f, 0.0f);      // radians per second about the vertical

// Bullet can turn the ball away before it overlaps the goal: the solver acts on a
// contact still a few thousandths apart, and at low frame rates on the contact it
// predicts for the fast ball, a tenth of a unit or more apart. The contact walk
// reports overlapping points only, so such a hit, plain to see, would not count.
// A point between the two that pushed them apart in a step counts as well.
GameObject* ballPushedOffBy(const btRigidBody* body) {
    btCollisionDispatcher* dispatcher = Physics::getInstance().dispatcher;
    if (!dispatcher) return nullptr;
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* other;
        if (manifold->getBody0() == body) {
            other = manifold->getBody1();
        } else if (manifold->getBody1() == body) {
            other = manifold->getBody0();
        } else {
            continue;
        }
        auto* partner = static_cast<GameObject*>(other->getUserPointer());
        if (!partner || partner->name != kBallName) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            if (manifold->getContactPoint(p).getAppliedImpulse() > 0.0f) return partner;
        }
    }
    return nullptr;
}
}  // namespace

void UpdateModuleTessarite::start() {
    body = owner->rigidBody;
    if (!body) {
        // The ball could never reach it and the level could not be finished; say so once.
        logger->warn("goal {} has no collision shape and cannot be reached", owner->name);
        return;
    }
    contactsEnabled = true;
    Physics::getInstance().addStepListener(this);
}

void UpdateModuleTessarite::update() {
    if (!body) return;
    hopTimer += GameState::getInstance().deltaTime;
    if (hopTimer < hopInterval) return;

    if (reached) {
        // The largest level number has no next one; its goal leads to itself instead of overflowing.
        endRun(currentLevel < INT32_MAX ? currentLevel + 1 : INT32_MAX);
        // No hop and no new timer: this frame is the level's last, and its fade-out
        // (hopTimer over hopInterval) is to end on black, not start again.
        return;
    }
    hopTimer = 0.0f;
    body->activate();
    body->setLinearVelocity(kHopVelocity);
    body->setAngularVelocity(kHopSpin);
}

void UpdateModuleTessarite::afterWorldStep() {
    if (reached) return;
    // Reported like an overlapping contact of the same step, so it times the end of the level alike.
    if (GameObject* ball = ballPushedOffBy(body)) onCollisionEnter(ball);
}

void UpdateModuleTessarite::onCollisionEnter(GameObject* partner) {
    if (partner->name != kBallName || reached) return;
    reached = true;
    hopInterval = kGoalReachedHopInterval;
    hopTimer = 0.0f;
    playCue(kCueGoal);
}
