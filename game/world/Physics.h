// Owns the one Bullet dynamics world: built at start-up, stepped once per
// frame with contact reports to the behaviours, torn down at shutdown.
#pragma once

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
    // Deletes world, solver, broadphase, dispatcher, configuration, in that order.
    void teardown();

private:
    Physics() = default;
};
