// Building and tearing down the physics world.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include "world_helpers.h"

namespace {

// Records the debug mode Bullet hands it; draws nothing.
class SilentDrawer : public btIDebugDraw {
public:
    void drawLine(const btVector3&, const btVector3&, const btVector3&) override {}
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    // Keeps the mode that Physics::initialize hands over, so the test can read it back after the
    // call.
    void setDebugMode(int mode) override { debugMode = mode; }
    int getDebugMode() const override { return debugMode; }
    int debugMode = 0;
};

// Gravity is compared with exact equality, which holds because the expected vector is built from
// the same float literals the world is given.
TEST(WorldPhysics, InitializedWorldHasGameGravityAndTheDrawerInLineAndFrameMode) {
    SilentDrawer drawer;
    Physics& physics = Physics::getInstance();
    physics.initialize(&drawer);
    ASSERT_NE(physics.dynamicsWorld, nullptr);
    EXPECT_EQ(physics.dynamicsWorld->getGravity(), btVector3(0.0f, -9.81f, 0.0f));
    EXPECT_EQ(physics.dynamicsWorld->getDebugDrawer(), &drawer);
    // The whole mode value is compared at once, so any extra or missing mode set by initialize
    // fails the check.
    EXPECT_EQ(drawer.debugMode, 32769);
    physics.teardown();
}

// After teardown all five world pointers must be null, and a second initialize must build a new
// world; PhysicsWorldTest relies on this by building and tearing down a world around every test.
TEST(WorldPhysics, TeardownClearsEverythingAndTheWorldCanBeBuiltAgain) {
    Physics& physics = Physics::getInstance();
    physics.initialize(nullptr);
    EXPECT_EQ(physics.dynamicsWorld->getDebugDrawer(), nullptr);
    physics.teardown();
    EXPECT_EQ(physics.dynamicsWorld, nullptr);
    EXPECT_EQ(physics.solver, nullptr);
    EXPECT_EQ(physics.broadphase, nullptr);
    EXPECT_EQ(physics.dispatcher, nullptr);
    EXPECT_EQ(physics.collisionConfiguration, nullptr);

    physics.initialize(nullptr);
    EXPECT_NE(physics.dynamicsWorld, nullptr);
    physics.teardown();
}

TEST(WorldPhysics, GhostObjectsLearnWhatTheyOverlap) {
    Physics& physics = Physics::getInstance();
    physics.initialize(nullptr);
    // Static floor box with half extents (5, 0.5, 5) centred at y = -0.5, so its top face lies at
    // y = 0.
    createGameObject("floor", {0, -0.5f, 0}, 0, 0, 0, glm::vec3(1.0f), nullptr, nullptr,
                     new btBoxShape(btVector3(5, 0.5f, 5)), 0.0f, -1, -1);

    // The capsule's radius is 0.4 and its cylinder part is 1.0, so it reaches 0.9 either side of
    // its centre; at y = 0.5 its bottom sits at y = -0.4, inside the floor.
    btCapsuleShape capsule(0.4f, 1.0f);
    btPairCachingGhostObject ghost;
    ghost.setCollisionShape(&capsule);
    ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(btVector3(0, 0.5f, 0));
    ghost.setWorldTransform(pose);
    // The ghost sits in the character group and only looks for static and default objects; the
    // floor was added with group and mask -1, so the pair passes both filters.
    physics.dynamicsWorld->addCollisionObject(&ghost, btBroadphaseProxy::CharacterFilter,
                                              btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
    // Collision detection without a simulation step is enough to fill the ghost's pair cache.
    physics.dynamicsWorld->performDiscreteCollisionDetection();
    EXPECT_EQ(ghost.getNumOverlappingObjects(), 1);

    // The ghost and capsule live on the stack, so the ghost must leave the world before teardown
    // and before it goes out of scope.
    physics.dynamicsWorld->removeCollisionObject(&ghost);
    physics.teardown();
}

}  // namespace
