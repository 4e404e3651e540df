// The per-frame half of Physics: the step (split when the frame is long), the F11 debug-draw switch
// and the walk over the step's contact points that feeds the behaviours.
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "behaviours/UpdateModule.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "world/GameObject.h"
#include "world/Physics.h"
#include "world/StepListener.h"

namespace {

// The first two frames carry start-up hitches in their delta time; the world waits them out.
constexpr uint32_t kLastFrozenFrame = 2;
// A sub-step limit of 0 makes Bullet take one step of exactly the time it is given;
// the fixed step is then unused but still passed as the game always has.
constexpr int kMaxSubSteps = 0;
constexpr float kFixedTimeStep = 1.0f / 60.0f;
// One step of a whole slow frame (0.15 s) topples a crate stack that stands at 60 fps,
// so long frames are cut into equal steps no longer than this.
constexpr float kLongestStep = 1.0f / 60.0f;
// Frames up to 5 % over the longest step stay one step: a real clock at 60 fps jitters.
constexpr float kStepSlack = 0.05f;
// Beyond two seconds (a stalled disk, a debugger) steps grow instead of their number.
constexpr int kMostSteps = 120;
// The physics may use this share of a frame's time: with steps costing more, the next
// frame is at most this share of this one (plus drawing) long, so frame times settle
// instead of growing. It takes a step of 12 ms (1/80 s) before a frame gets fewer
// steps: far beyond what the levels cost, even under the sanitizers on a busy machine.
constexpr double kStepBudgetShare = 0.75;
// How quickly the step cost follows a change (weight of the newest frame); one frame
// that the system delayed does not change the number of steps on its own.
constexpr double kStepCostWeight = 0.1;

// A partner is reported to a module once per frame (touchedThisStep is emptied before
// each frame's updates), however many points and world steps the pair has:
// extra points of one pair must not crowd other partners out of touchedThisStep.
// A partner that finds touching full is neither announced nor counted: it could
// never be removed again, and the module would count it for good. It enters in a
// later step, once a slot is free. touchedThisStep then only ever holds partners
// that are in touching, so it cannot overflow either.
void reportPartner(GameObject& object, GameObject* partner) {
    UpdateModule* module = object.module;
    if (!module || !module->contactsEnabled) return;
    if (UpdateModule::findPartner(partner, module->touchedThisStep) != -1) return;

    if (UpdateModule::findPartner(partner, module->touching) != -1) {
        UpdateModule::addPartner(partner, module->touchedThisStep);
        ++module->contactsThisStep;
        module->onCollisionStay(partner);
    } else if (UpdateModule::addPartner(partner, module->touching) != -1) {
        UpdateModule::addPartner(partner, module->touchedThisStep);
        ++module->contactsThisStep;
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
    lastSteps = 0;
    if (state.frameCount <= kLastFrozenFrame) return;

    if (Input::getInstance().pressed[keys::kPhysicsDebugLines]) debugDraw = !debugDraw;

    // Contacts are walked after every step: a touch that lasts only part of a long
    // frame (the ball glancing off the goal) is still reported. A partner is reported
    // once per frame all the same, as touchedThisStep is only cleared before the next frame.
    const int steps = stepsThisFrame(state.deltaTime);
    lastSteps = steps;
    const float stepTime = state.deltaTime / static_cast<float>(steps);
    lastStepTime = stepTime;
    const auto started = std::chrono::steady_clock::now();
    // Kinematic bodies are posed for every step: Bullet takes a kinematic body's speed
    // from how far it moved in the step, so a frame's whole motion in one step would
    // throw what stands on it, and the other steps would leave it standing.
    for (int i = 0; i < steps; ++i) {
        const float fraction = i + 1 == steps ? 1.0f : static_cast<float>(i + 1) / static_cast<float>(steps);
        for (StepListener* listener : stepListeners) listener->beforeWorldStep(fraction);
        dynamicsWorld->stepSimulation(stepTime, kMaxSubSteps, kFixedTimeStep);
        dispatchContacts(*dispatcher);
        for (StepListener* listener : stepListeners) listener->afterWorldStep();
    }
    if (state.deltaTime > 0.0f) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double cost = seconds / steps;
        stepCost = stepCost > 0.0 ? stepCost + (cost - stepCost) * kStepCostWeight : cost;
    }
}

int Physics::stepsThisFrame(float deltaTime) const {
    if (replayedSteps > 0) return replayedSteps;
    const int steps = stepsFor(deltaTime);
    if (!(stepCost > 0.0) || steps == 1) return steps;
    const int affordable = static_cast<int>(kStepBudgetShare * static_cast<double>(deltaTime) / stepCost);
    return std::max(1, std::min(steps, affordable));
}

int Physics::stepsFor(float deltaTime) {
    if (!(deltaTime > kLongestStep * (1.0f + kStepSlack))) return 1;
    const int steps = static_cast<int>(std::ceil(deltaTime / kLongestStep - kStepSlack));
    return std::min(std::max(steps, 1), kMostSteps);
}
