// What the player's ground sensor counts as ground.
#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "core/GameState.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"

using behaviourtest::BehaviourWorld;

namespace {

struct ContactCase {
    const char* partner;
    int32_t groundContacts;   // after the contact began
    bool refreshesGroundFrame;
};
// Failure messages and test lists show the partner, not raw bytes.
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.partner; }

class GroundCheckContacts : public ::testing::TestWithParam<ContactCase> {};

}  // namespace

TEST_P(GroundCheckContacts, CountsOnlyRealGroundAndThePlane) {
    const ContactCase& c = GetParam();
    GameState::getInstance().frameCount = 42;
    UpdateModulePlayerControllerGroundCheck sensor;
    GameObject partner;
    partner.name = c.partner;

    sensor.onCollisionEnter(&partner);
    EXPECT_EQ(sensor.groundContacts, c.groundContacts);
    EXPECT_EQ(sensor.lastGroundFrame, c.refreshesGroundFrame ? 42u : 1u);

    sensor.onCollisionExit(&partner);
    EXPECT_EQ(sensor.groundContacts, 0);
}

INSTANTIATE_TEST_SUITE_P(Partners, GroundCheckContacts,
                         ::testing::Values(ContactCase{"teleportsphere", 0, false}, ContactCase{"player", 0, false},
                                           ContactCase{"playerplane", 1, false}, ContactCase{"floor7", 1, true},
                                           ContactCase{"deathzone", 1, true}),
                         [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.partner); });

TEST_F(BehaviourWorld, TheBallAndThePlayersOwnCapsuleAtTheSensorAreNoGround) {
    buildRig(glm::vec3(0, 1.5f, 0));
    addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20));
    startLevel();
    run(1.0f, 1.0f / 60);
    ASSERT_EQ(rig.groundCheck->groundContacts, 1);

    // The ball at the sensor, as when it lies at the player's feet.
    btTransform pose = rig.ball->rigidBody->getWorldTransform();
    pose.setOrigin(btVector3(0.0f, 0.2f, 0.0f));
    rig.ball->rigidBody->setWorldTransform(pose);
    rig.ball->rigidBody->activate();
    run(0.5f, 1.0f / 60);
    EXPECT_EQ(rig.groundCheck->groundContacts, 1);
    EXPECT_EQ(rig.groundCheck->touchingCount, 3) << "floor, player and ball all touch the sensor";
}
