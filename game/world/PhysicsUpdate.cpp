// The per-frame half of Physics: one variable step, the F11 debug-draw switch
// and the walk over the step's contact points that feeds the behaviours.
#include <cassert>

#include <btBulletDynamicsCommon.h>

#include "behaviours/UpdateModule.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "world/GameObject.h"
#include "world/Physics.h"

namespace {

// The first two frames carry start-up hitches in their delta time; the world waits them out.
constexpr uint32_t kLastFrozenFrame = 2;
// A sub-step limit of 0 makes Bullet take one step of exactly deltaTime; the
// fixed step is then unused but still passed as the game always has.
constexpr int kMaxSubSteps = 0;
constexpr float kFixedTimeStep = 1.0f / 60.0f;

void reportPartner(GameObject& object, GameObject* partner) {
    UpdateModule* module = object.module;
    if (!module || !module->contactsEnabled) return;

    UpdateModule::addPartner(partner, module->touchedThisStep);
    ++module->contactsThisStep;
    if (UpdateModule::findPartner(partner, module->touching) != -1) {
        module->onCollisionStay(partner);
    } else {
        // A full table still counts and still announces the partner; it just can't remember it.
        UpdateModule::addPartner(partner, module->touching);
        ++module->touchingCount;
        module->onCollisionEnter(partner);
    }
}

void dispatchContacts(btCollisionDispatcher& dispatcher) {
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        auto* objectA = static_cast<GameObject*>(manifold->getBody0()->getUserPointer());
        auto* objectB = static_cast<GameObject*>(manifold->getBody1()->getUserPointer());
        const int pointCount = manifold->getNumContacts();
        for (int p = 0; p < pointCount; ++p) {
            // Only penetrating points count as touching; a distance of exactly 0 does not.
            if (!(manifold->getContactPoint(p).getDistance() < 0.0f)) continue;
            if (!objectA || !objectB) continue;
            reportPartner(*objectA, objectB);
            reportPartner(*objectB, objectA);
        }
    }
}

}  // namespace

void Physics::update() {
    assert(dynamicsWorld && "Physics::update before Physics::initialize");
    const GameState& state = GameState::getInstance();
    if (state.frameCount <= kLastFrozenFrame) return;

    dynamicsWorld->stepSimulation(state.deltaTime, kMaxSubSteps, kFixedTimeStep);

    if (Input::getInstance().pressed[keys::kPhysicsDebugLines]) debugDraw = !debugDraw;

    dispatchContacts(*dispatcher);
}
