#include "world/Physics.h"

#include <cassert>
#include <memory>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "world/StepListener.h"

namespace {

const btVector3 kGravity(0.0f, -9.81f, 0.0f);
// Wireframe (1) plus the frames of every body (32768).
constexpr int kDebugDrawMode = btIDebugDraw::DBG_DrawWireframe | btIDebugDraw::DBG_DrawFrames;
static_assert(kDebugDrawMode == 32769, "debug lines: wireframe and frames");

// Owned by the world set-up: the broadphase only keeps a pointer to the ghost-pair callback.
std::unique_ptr<btGhostPairCallback> ghostPairCallback;

// Bullet's pre-tick callback: runs inside every step, after the kinematic poses are read.
void startOfStep(btDynamicsWorld* world, btScalar) {
    for (StepListener* listener : static_cast<Physics*>(world->getWorldUserInfo())->stepListeners)
        listener->atWorldStepStart();
}

void installDebugDrawer(btDiscreteDynamicsWorld& world, btIDebugDraw& drawer) {
    world.setDebugDrawer(&drawer);
    drawer.setDebugMode(kDebugDrawMode);
}

}  // namespace

Physics& Physics::getInstance() {
    static Physics instance;
    return instance;
}

void Physics::initialize(btIDebugDraw* debugDrawer) {
    assert(!dynamicsWorld && "the physics world is built once; tear it down before building it again");
    collisionConfiguration = new btDefaultCollisionConfiguration();
    dispatcher = new btCollisionDispatcher(collisionConfiguration);
    broadphase = new btDbvtBroadphase();

    // Without it the player's ghost object would never learn what it overlaps.
    ghostPairCallback = std::make_unique<btGhostPairCallback>();
    broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(ghostPairCallback.get());

    solver = new btSequentialImpulseConstraintSolver();
    dynamicsWorld = new btDiscreteDynamicsWorld(dispatcher, broadphase, solver, collisionConfiguration);
    dynamicsWorld->setGravity(kGravity);
    dynamicsWorld->setInternalTickCallback(startOfStep, this, true);

    if (debugDrawer) installDebugDrawer(*dynamicsWorld, *debugDrawer);
}

void Physics::teardown() {
    delete dynamicsWorld;
    dynamicsWorld = nullptr;
    delete solver;
    solver = nullptr;
    delete broadphase;
    broadphase = nullptr;
    delete dispatcher;
    dispatcher = nullptr;
    delete collisionConfiguration;
    collisionConfiguration = nullptr;

    ghostPairCallback.reset();
    stepListeners.clear();
    stepCost = 0.0;
}

void Physics::addStepListener(StepListener* listener) {
    stepListeners.push_back(listener);
}
