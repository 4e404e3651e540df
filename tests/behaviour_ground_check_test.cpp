// What the player's ground sensor counts as ground.
#include <ostream>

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

namespace {

// Ground under the sensor made of more pieces than its partner table holds besides
// the player's own capsule (and the ball): walking off the edge must start a fall.
class GroundOfManyPieces;
struct GroundPieces {
    const char* name;
    bool ballAtTheFeet;
    void (*build)(GroundOfManyPieces& world);
};

void PrintTo(const GroundPieces& pieces, std::ostream* out) { *out << pieces.name; }

class GroundOfManyPieces : public BehaviourWorld, public ::testing::WithParamInterface<GroundPieces> {
public:
    // Pieces need names of their own: partners are told apart by name.
    void piece(const char* name, const glm::vec3& center, const glm::vec3& size, float tiltDegrees = 0.0f) {
        addObject(createGameObject(name, center, tiltDegrees, 0, 0, glm::vec3(1), nullptr, nullptr,
                                   new btBoxShape(btVector3(size.x, size.y, size.z) * 0.5f), 0.0f, -1, -1));
    }
};

void fourTilesMeetingUnderThePlayer(GroundOfManyPieces& world) {
    world.piece("tile0", glm::vec3(-1, -0.5f, -1), glm::vec3(2, 1, 2));
    world.piece("tile1", glm::vec3(1, -0.5f, -1), glm::vec3(2, 1, 2));
    world.piece("tile2", glm::vec3(-1, -0.5f, 1), glm::vec3(2, 1, 2));
    world.piece("tile3", glm::vec3(1, -0.5f, 1), glm::vec3(2, 1, 2));
}

// Four kinds of ground meeting under the player, who stands on the step.
void tilesAStepAndARamp(GroundOfManyPieces& world) {
    world.piece("tile0", glm::vec3(-1, -0.5f, -1), glm::vec3(2, 1, 2));
    world.piece("tile1", glm::vec3(-1, -0.5f, 1), glm::vec3(2, 1, 2));
    world.piece("step", glm::vec3(1, -0.45f, -1), glm::vec3(2, 1.1f, 2));
    world.piece("ramp", glm::vec3(1, -0.5f, 1), glm::vec3(2, 1, 2), 5.0f);
}

}  // namespace

TEST_P(GroundOfManyPieces, WalkingOffTheEdgeStartsAFall) {
    const GroundPieces& pieces = GetParam();
    buildRig(glm::vec3(0, 1.2f, 0));
    pieces.build(*this);
    startLevel();
    run(1.0f, 1.0f / 60);
    if (pieces.ballAtTheFeet) {
        btTransform pose = rig.ball->rigidBody->getWorldTransform();
        pose.setOrigin(btVector3(0.0f, 0.2f, 0.0f));
        rig.ball->rigidBody->setWorldTransform(pose);
        rig.ball->rigidBody->activate();
    }
    run(0.5f, 1.0f / 60);
    ASSERT_GT(rig.groundCheck->groundContacts, 0);
    const float standing = playerPosition().y;

    hold(GLFW_KEY_W);
    run(2.0f, 1.0f / 60);  // 10 units north, far beyond every piece
    letGo(GLFW_KEY_W);
    EXPECT_LT(playerPosition().y, standing - 3.0f) << "the player floats on beyond the edge";
    EXPECT_EQ(rig.groundCheck->groundContacts, 0);
    EXPECT_LE(rig.groundCheck->touchingCount, UpdateModule::kPartnerSlots);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GroundOfManyPieces,
                         ::testing::Values(GroundPieces{"FourTiles", false, fourTilesMeetingUnderThePlayer},
                                           GroundPieces{"TilesAStepAndARampWithTheBall", true, tilesAStepAndARamp}),
                         [](const auto& info) { return std::string(info.param.name); });
