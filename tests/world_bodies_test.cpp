// Rigid bodies made by createGameObject in a real Bullet world: presence,
// static and dynamic bodies, inertia and collision filters.
#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "world/CollisionShapes.h"
#include "world_helpers.h"

namespace {

using worldtest::PhysicsWorldTest;

// A shape that can claim any Bullet shape type and notes whether it was asked for inertia.
class InertiaProbeShape : public btConcaveShape {
public:
    // Setting m_shapeType directly lets one class claim any type number, so the tests below check
    // createGameObject's choice by that number alone.
    explicit InertiaProbeShape(int type) { m_shapeType = type; }
    // A fixed box two units wide around the origin, so the world can place the body whatever type
    // it claims.
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        aabbMin = t.getOrigin() - btVector3(1, 1, 1);
        aabbMax = t.getOrigin() + btVector3(1, 1, 1);
    }
    // Returns (1, 1, 1) rather than zero, so a test can tell inertia that was computed from
    // inertia that was skipped.
    void calculateLocalInertia(btScalar, btVector3& inertia) const override {
        asked = true;
        inertia.setValue(1, 1, 1);
    }
    void processAllTriangles(btTriangleCallback*, const btVector3&, const btVector3&) const override {}
    void setLocalScaling(const btVector3&) override {}
    const btVector3& getLocalScaling() const override { return unit; }
    const char* getName() const override { return "InertiaProbe"; }

    // Mutable because calculateLocalInertia is a const method.
    mutable bool asked = false;
    btVector3 unit{1, 1, 1};
};

class WorldBodies : public PhysicsWorldTest {
protected:
    GameObject* makeWithShape(btCollisionShape* shape, float mass, int16_t group, int16_t mask) {
        GameObject* o = createGameObject("body", {1, 2, 3}, 0.4f, 0.5f, 0.6f, glm::vec3(1.0f), nullptr, nullptr,
                                         shape, mass, group, mask);
        made.push_back(o);
        return o;
    }
    // Four corners of a unit square in the plane y = 0, split along the diagonal from (0,0,0) to
    // (1,0,1) into triangles 0-1-2 and 0-2-3.
    static btBvhTriangleMeshShape* twoTriangles() {
        return createTriangleMeshShape({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3});
    }
};

TEST_F(WorldBodies, WithoutShapeThereIsNoBodyAndTheWorldStaysEmpty) {
    // Mass and a filter are given, yet without a shape no body is made and nothing is added to the
    // world.
    GameObject* o = createGameObject("ghostless", {0, 1, 0}, 0, 0, 0, glm::vec3(1.0f), nullptr, nullptr, nullptr,
                                     10.0f, 3, -33);
    EXPECT_EQ(o->rigidBody, nullptr);
    EXPECT_EQ(world().getNumCollisionObjects(), 0);
}

TEST_F(WorldBodies, BodyStartsAtTheComposedPoseAndPointsBackToItsObject) {
    GameObject* o = makeWithShape(new btBoxShape(btVector3(1, 1, 1)), 1.0f, -1, -1);
    ASSERT_NE(o->rigidBody, nullptr);
    EXPECT_EQ(world().getNumCollisionObjects(), 1);
    EXPECT_EQ(o->rigidBody->getUserPointer(), o);
    // The motion state is the object's own transform, so the poses Bullet reads and writes pass
    // through it.
    EXPECT_EQ(o->rigidBody->getMotionState(), o->transform);

    btTransform expected;
    o->transform->getWorldTransform(expected);
    EXPECT_EQ(o->rigidBody->getWorldTransform(), expected);
}

TEST_F(WorldBodies, MassZeroBoxIsStaticAndNeverMoves) {
    GameObject* o = makeWithShape(new btBoxShape(btVector3(1, 1, 1)), 0.0f, -1, -1);
    const glm::mat4 before = o->transform->modelMatrix;
    EXPECT_TRUE(o->rigidBody->isStaticObject());
    // Sixty frames of 0.05 s give three seconds under gravity.
    for (int i = 0; i < 60; ++i) runFrame(0.05f);
    EXPECT_EQ(o->transform->modelMatrix, before);
}

TEST_F(WorldBodies, DynamicBodyFallsAndWritesItsPoseBack) {
    GameObject* o = makeWithShape(new btBoxShape(btVector3(1, 1, 1)), 1.0f, -1, -1);
    // The body starts at y = 2 and falls below it; x stays 1 because the fall does not push it
    // sideways.
    for (int i = 0; i < 10; ++i) runFrame();
    EXPECT_LT(o->transform->position().y, 2.0f);
    EXPECT_FLOAT_EQ(o->transform->position().x, 1.0f);
}

TEST_F(WorldBodies, TriangleMeshGetsNoInertiaWhateverItsMass) {
    GameObject* mesh = makeWithShape(twoTriangles(), 5.0f, -1, -1);
    // Mass 5 still gives an inverse mass of 0.2, so the mesh is dynamic; only its inertia is zero.
    EXPECT_EQ(mesh->rigidBody->getLocalInertia(), btVector3(0, 0, 0));
    EXPECT_FLOAT_EQ(mesh->rigidBody->getInvMass(), 1.0f / 5.0f);

    GameObject* box = makeWithShape(new btBoxShape(btVector3(1, 1, 1)), 5.0f, -1, -1);
    // A box of the same mass gets positive inertia, so the zero above comes from the kind of
    // shape, not the mass.
    EXPECT_GT(box->rigidBody->getLocalInertia().x(), 0.0f);

    // Such a body falls, but no push makes it turn.
    mesh->rigidBody->applyTorqueImpulse(btVector3(10, 20, 30));
    // With zero inertia the inverse inertia is zero too, so the torque impulse adds no spin.
    EXPECT_EQ(mesh->rigidBody->getAngularVelocity(), btVector3(0, 0, 0));
    const glm::mat4 start = mesh->transform->modelMatrix;
    for (int i = 0; i < 20; ++i) runFrame();
    // glm is column-major, so start[3].y is the translation's y.
    EXPECT_LT(mesh->transform->position().y, start[3].y);
    // Bullet rebuilds the basis from its quaternion, so allow for rounding.
    for (int c = 0; c < 3; ++c) {
        // Only the 3 x 3 rotation part is compared: column c, row r.
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(mesh->transform->modelMatrix[c][r], start[c][r], 1e-5f);
    }
}

TEST_F(WorldBodies, InertiaIsSkippedForTheNonMovingConcaveKindsOnly) {
    // 21..29 are triangle meshes, terrain, planes and the like; 25 (GImpact) can move.
    const struct {
        int type;
        bool computed;
    } cases[] = {{19, true}, {20, true}, {21, false}, {22, false}, {24, false}, {25, true},
                 {26, false}, {28, false}, {29, false}, {30, true}, {31, true}};
    for (const auto& c : cases) {
        auto* shape = new InertiaProbeShape(c.type);
        GameObject* o = makeWithShape(shape, 2.0f, -1, -1);
        EXPECT_EQ(shape->asked, c.computed) << "shape type " << c.type;
        EXPECT_EQ(o->rigidBody->getLocalInertia(), c.computed ? btVector3(1, 1, 1) : btVector3(0, 0, 0))
            << "shape type " << c.type;
        // Each body is removed before the next case, so only one probe is in the world at a time.
        world().removeRigidBody(o->rigidBody);
    }
}

TEST_F(WorldBodies, FilterOfTheAddDependsOnTheGroup) {
    struct Case {
        const char* what;
        float mass;
        int16_t group, mask;
        int expectedGroup, expectedMask;
    };
    const Case cases[] = {
        // Group -1: Bullet's default filters, the mask is ignored.
        {"dynamic, default", 1.0f, -1, 7, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter},
        {"static, default", 0.0f, -1, 7, btBroadphaseProxy::StaticFilter,
         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter},
        // The ball's filter: every bit but the character's, sign-extended.
        {"explicit", 1.0f, 3, -33, 3, -33},
        {"explicit static", 0.0f, 2, 1, 2, 1},
    };
    for (const Case& c : cases) {
        GameObject* o = makeWithShape(new btSphereShape(0.25f), c.mass, c.group, c.mask);
        // A broadphase handle exists only once the body has been added to the world.
        const btBroadphaseProxy* proxy = o->rigidBody->getBroadphaseHandle();
        ASSERT_NE(proxy, nullptr) << c.what;
        EXPECT_EQ(proxy->m_collisionFilterGroup, c.expectedGroup) << c.what;
        EXPECT_EQ(proxy->m_collisionFilterMask, c.expectedMask) << c.what;
    }
    // Confirms that the 32-bit pattern with only bit 5 clear, read as int, equals -33, the value
    // the 16-bit mask becomes once widened.
    EXPECT_EQ(-33, static_cast<int>(0xFFFFFFDF));
}

}  // namespace
