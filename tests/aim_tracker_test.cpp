// The faint aiming mark (ball out of the hand) against a world that moves on its own:
// a spinning bar or a moving platform the mark sits on, the hopping goal. The mark is
// swept again when such a body has moved, and only then: bodies at rest cost nothing.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "app/screens/AimRay.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"
#include "world/Physics.h"

using behaviourtest::BehaviourWorld;

namespace {

const glm::vec3 kEye(0, 1.5f, 0);
const glm::vec3 kFront(0, 0, -1);

ThrowFlight throwAlongTheView() {
    ThrowFlight flight;
    flight.start = kEye + kFront * 0.5f + glm::vec3(0.3f, -0.3f, 0);
    flight.velocity = kFront * 14.0f;
    return flight;
}

// A wall across the throw's path, moved by the level like a spinning bar (kinematic).
class AimTrackerInAWorld : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(200, 1, 200));
        bar = addBox("bar", glm::vec3(0, 1, -6), glm::vec3(6, 4, 0.4f));
        bar->rigidBody->setCollisionFlags((bar->rigidBody->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                          btCollisionObject::CF_KINEMATIC_OBJECT);
        goal = addBox("goal", glm::vec3(20, 1, -20), glm::vec3(1, 1, 1), 1.0f);
        startLevel();
    }
    void moveBody(GameObject* object, const glm::vec3& to) {
        btTransform pose = object->rigidBody->getWorldTransform();
        pose.setOrigin(btVector3(to.x, to.y, to.z));
        object->rigidBody->setWorldTransform(pose);
        Physics::getInstance().dynamicsWorld->updateSingleAabb(object->rigidBody);
    }
    std::optional<glm::vec3> faintPoint() { return tracker.point(throwAlongTheView(), kEye, kFront, false, {goal->rigidBody}); }

    GameObject* bar = nullptr;
    GameObject* goal = nullptr;
    AimTracker tracker;
};

}  // namespace

TEST_F(AimTrackerInAWorld, TheFaintMarkFollowsABodyItSitsOnWhenTheBodyMoves) {
    const auto onTheBar = faintPoint();
    ASSERT_TRUE(onTheBar);
    EXPECT_NEAR(onTheBar->z, -6 + 0.2f + 0.25f, 0.1f) << "in front of the bar";
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(faintPoint(), onTheBar);
    EXPECT_EQ(tracker.sweeps(), 1) << "nothing moved: no sweep";

    moveBody(bar, glm::vec3(0, 1, -4));  // the bar comes closer
    const auto closer = faintPoint();
    ASSERT_TRUE(closer);
    EXPECT_NEAR(closer->z, -4 + 0.2f + 0.25f, 0.1f);

    moveBody(bar, glm::vec3(50, 1, -4));  // and turns out of the way
    const auto past = faintPoint();
    ASSERT_TRUE(past);
    EXPECT_LT(past->z, -6.0f) << "the mark stayed where the bar used to be";
    EXPECT_NEAR(past->y, 0.25f, 0.1f) << "on the floor";

    const int sweeps = tracker.sweeps();
    for (int frame = 0; frame < 10; ++frame) faintPoint();
    EXPECT_EQ(tracker.sweeps(), sweeps) << "at rest again: no sweep";
}

TEST_F(AimTrackerInAWorld, TheFaintMarkIsSweptAgainWhenTheGoalHops) {
    moveBody(bar, glm::vec3(50, 1, -4));
    const auto before = faintPoint();
    ASSERT_TRUE(before);
    const int sweeps = tracker.sweeps();
    // The goal hops into the throw's path.
    moveBody(goal, glm::vec3(0, 0.5f, -5));
    const auto after = faintPoint();
    EXPECT_EQ(tracker.sweeps(), sweeps + 1);
    ASSERT_TRUE(after);
    EXPECT_GT(after->z, -5.0f) << "in front of the goal";
}
