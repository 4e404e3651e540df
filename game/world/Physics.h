// Owns the one Bullet dynamics world: built at start-up, stepped every
// frame (in steps of at most 1/60 s, unless the machine cannot keep up with them) with contact reports to the behaviours, torn down at shutdown.
#pragma once
#include <vector>

class StepListener;
class btDiscreteDynamicsWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btIDebugDraw;

class Physics {
public:
    static Physics& getInstance();

    btDiscreteDynamicsWorld* dynamicsWorld = nullptr;
    bool debugDraw = false;
    btDefaultCollisionConfiguration* collisionConfiguration = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btDbvtBroadphase* broadphase = nullptr;
    btSequentialImpulseConstraintSolver* solver = nullptr;

    // Builds the world and installs the debug drawer (lines and frames), if any. The
    // caller owns the drawer: the game hands in its GL drawer, tools and tests none.
    void initialize(btIDebugDraw* debugDrawer);
    // Steps the world (from the third frame on), handles F11, reports contacts.
    void update();
    // Equal steps the world takes for a frame of deltaTime seconds: one up to
    // 1/60 s (and a little over it, for real-clock jitter), more for longer frames,
    // so that a slow frame moves and stacks bodies like the same time at 60 fps.
    static int stepsFor(float deltaTime);
    // The steps this frame takes: stepsFor(deltaTime), or fewer and longer ones while the
    // steps cost more than three quarters of the time they stand for. Otherwise a machine whose step
    // takes longer than 1/60 s would spiral: a long frame takes more steps, so the next
    // one is longer still. The same all through a frame (the player's walk step uses it).
    int stepsThisFrame(float deltaTime) const;
    // Wall-clock seconds a world step has taken lately (0 before the first).
    double stepCost = 0.0;
    // The steps the last update took (0: the world stood still); recordings keep them, as
    // they depend on how fast the machine was.
    int lastSteps = 0;
    // Seconds of world time each of those steps stood for (the level timer adds them up).
    float lastStepTime = 0.0f;
    // While a recording is replayed: the steps the recorded frame took, which this frame then
    // takes whatever the steps cost now (0: none recorded).
    int replayedSteps = 0;
    // Deletes world, solver, broadphase, dispatcher, configuration, in that order;
    // forgets the step listeners.
    void teardown();

    // NOTE: keeps the pointer; listeners live as long as the world (behaviours do).
    void addStepListener(StepListener* listener);
    std::vector<StepListener*> stepListeners;

private:
    Physics() = default;
};
