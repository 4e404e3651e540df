// Which placement of the aiming mark helps more, measured on the shipped levels:
// from views on every walkable block, looking towards the goal and around it, the
// ball's real landing point (a real Bullet ball thrown through the level's
// collision boxes) is compared on a 1280 x 720 screen with
// where each placement puts the mark. Prints the figures; the game's placement
// must be the closest.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "app/screens/AimMark.h"
#include "app/screens/AimRay.h"
#include "support/BehaviourWorld.h"
#include "world/GameObject.h"
#include "world/LevelReader.h"
#include "world/Physics.h"

namespace {

constexpr float kBallRadius = 0.25f;
constexpr float kThrowSpeed = 14.0f;
constexpr float kEyeAboveTop = 1.55f;  // the player's origin 1.0 over the floor, the eye 0.55 over that
constexpr int kWidth = 1280, kHeight = 720;
// Levels are laid side by side this far apart, so no flight reaches a neighbour.
constexpr float kLevelSpacing = 1000.0f;

btVector3 bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

// Where the ball's centre is when the real ball, thrown as the game throws it (sphere of
// radius 0.25, mass 1, continuous collision detection, 60 steps a second), first touches something.
std::optional<glm::vec3> trueLanding(const ThrowFlight& flight) {
    btDiscreteDynamicsWorld* world = Physics::getInstance().dynamicsWorld;
    btSphereShape shape(kBallRadius);
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(1.0f, inertia);
    btTransform start;
    start.setIdentity();
    start.setOrigin(bt(flight.start));
    btDefaultMotionState motion(start);
    btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(1.0f, &motion, &shape, inertia));
    ball.setCcdMotionThreshold(kBallRadius);
    ball.setCcdSweptSphereRadius(kBallRadius * 0.8f);
    world->addRigidBody(&ball);
    ball.setGravity(bt(flight.gravity));
    ball.setLinearVelocity(bt(flight.velocity));
    std::optional<glm::vec3> landing;
    for (int step = 0; step < 240 && !landing; ++step) {
        world->stepSimulation(1.0f / 60.0f, 0);
        btDispatcher* dispatcher = world->getDispatcher();
        for (int i = 0; i < dispatcher->getNumManifolds() && !landing; ++i) {
            const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
            if (manifold->getBody0() != &ball && manifold->getBody1() != &ball) continue;
            for (int c = 0; c < manifold->getNumContacts(); ++c)
                if (manifold->getContactPoint(c).getDistance() <= 0.01f) {
                    const btVector3 p = ball.getWorldTransform().getOrigin();
                    landing = glm::vec3(p.x(), p.y(), p.z());
                    break;
                }
        }
    }
    world->removeRigidBody(&ball);
    return landing;
}

struct Errors {
    std::vector<float> pixels[3];
};

float mean(const std::vector<float>& v) {
    double sum = 0.0;
    for (float x : v) sum += x;
    return v.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(v.size()));
}

float percentile90(std::vector<float> v) {
    if (v.empty()) return 0.0f;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(0.9 * static_cast<double>(v.size() - 1))];
}

class AimPlacementOnShippedLevels : public behaviourtest::BehaviourWorld {};

}  // namespace

TEST_F(AimPlacementOnShippedLevels, TheFlightHitPlacementIsClosestToWhereTheBallLands) {
    const char* files[] = {"level01.xml", "level02.xml", "level03.xml", "testlevel.xml"};
    const glm::mat4 projection =
        glm::perspective(1.0471976f, static_cast<float>(kWidth) / static_cast<float>(kHeight), 0.1f, 350.0f);
    Errors all;
    for (int index = 0; index < 4; ++index) {
        const std::string path = std::string(RIFT_GAME_DIR) + "/level/" + files[index];
        const LevelDescription level = readLevel(readLevelText(path), path);
        const glm::vec3 shift(kLevelSpacing * static_cast<float>(index), 0.0f, 0.0f);
        std::vector<glm::vec3> standingSpots;
        glm::vec3 goal(0.0f);
        for (const LevelObjectDescription& object : level.objects) {
            if (!object.boxSize) continue;
            const BehaviourKind kind = object.behaviour ? object.behaviour->kind : BehaviourKind::Unknown;
            // the ball flies through these
            if (kind == BehaviourKind::DeathZone || kind == BehaviourKind::Checkpoint) continue;
            const glm::vec3 position = object.pos + level.offset + shift;
            auto* shape = new btBoxShape(bt(*object.boxSize * 0.5f));
            addObject(createGameObject(object.name, position, glm::radians(object.rot.x), glm::radians(object.rot.y),
                                       glm::radians(object.rot.z), glm::vec3(1.0f), nullptr, nullptr, shape, 0.0f,
                                       -1, -1));
            if (kind == BehaviourKind::Tessarite) goal = position;
            // flat, unrotated blocks wider than the player are where one stands and throws
            else if (object.rot == glm::vec3(0.0f) && object.boxSize->x >= 2.0f && object.boxSize->z >= 2.0f)
                standingSpots.push_back(position + glm::vec3(0.0f, object.boxSize->y * 0.5f + kEyeAboveTop, 0.0f));
        }

        Errors errors;
        for (const glm::vec3& eye : standingSpots) {
            const glm::vec3 toGoal = goal - eye;
            const float goalYaw = std::atan2(toGoal.z, toGoal.x);
            for (float yawOffset : {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f})
                for (float pitch : {-15.0f, -5.0f, 5.0f}) {
                    const float yaw = goalYaw + glm::radians(yawOffset);
                    const glm::vec3 front = glm::normalize(glm::vec3(std::cos(yaw) * std::cos(glm::radians(pitch)),
                                                                     std::sin(glm::radians(pitch)),
                                                                     std::sin(yaw) * std::cos(glm::radians(pitch))));
                    const glm::vec3 right = glm::normalize(glm::cross(front, glm::vec3(0, 1, 0)));
                    const glm::vec3 up = glm::cross(right, front);
                    ThrowFlight flight;
                    flight.start = eye + front * 0.5f - up * 0.3f + right * 0.3f;
                    flight.velocity = front * kThrowSpeed;
                    const auto landing = trueLanding(flight);
                    if (!landing) continue;  // thrown into the void: nothing to aim at
                    const glm::mat4 view = glm::lookAt(eye, eye + front, up);
                    const auto truth = projectToWindow(*landing, view, projection, kWidth, kHeight);
                    if (!truth) continue;
                    for (int p = 0; p < 3; ++p) {
                        const auto point = aimPoint(static_cast<AimPlacement>(p), flight, eye, front, castThrowSegment);
                        const auto mark = point ? projectToWindow(*point, view, projection, kWidth, kHeight)
                                                : std::optional<glm::vec2>();
                        // no mark at all counts as the whole screen's half-diagonal
                        const float error = mark ? glm::length(*mark - *truth) : 734.0f;
                        errors.pixels[p].push_back(error);
                        all.pixels[p].push_back(error);
                    }
                }
        }
        std::printf("%-14s %3zu views  flight hit %6.1f px (90%% %6.1f)  view-centre distance %6.1f px (90%% %6.1f)"
                    "  typical distance %6.1f px (90%% %6.1f)\n",
                    files[index], errors.pixels[0].size(), mean(errors.pixels[0]), percentile90(errors.pixels[0]),
                    mean(errors.pixels[1]), percentile90(errors.pixels[1]), mean(errors.pixels[2]),
                    percentile90(errors.pixels[2]));
        EXPECT_GT(errors.pixels[0].size(), 20u) << files[index];
    }
    std::printf("all levels     %3zu views  flight hit %6.1f px  view-centre distance %6.1f px  typical distance %6.1f px\n",
                all.pixels[0].size(), mean(all.pixels[0]), mean(all.pixels[1]), mean(all.pixels[2]));
    EXPECT_LT(mean(all.pixels[0]), mean(all.pixels[1]));
    EXPECT_LT(mean(all.pixels[0]), mean(all.pixels[2]));
}

// The mark follows the throw's flight with up to 120 sweeps. In the hand (full strength)
// it is followed every frame; out of the hand (faint) only when the view has moved.
TEST(AimPointCache, SweepsEveryFrameWithTheBallInTheHandAndOtherwiseOnlyAfterAMove) {
    int segments = 0;
    const SegmentCast floorAtZero = [&](const glm::vec3& from, const glm::vec3& to) -> std::optional<glm::vec3> {
        ++segments;
        if (to.y > 0.0f) return std::nullopt;
        return from + (to - from) * (from.y / (from.y - to.y));
    };
    const glm::vec3 eye(0, 1.5f, 0);
    glm::vec3 front(0, 0, -1);
    auto flightFor = [&](const glm::vec3& f) {
        ThrowFlight flight;
        flight.start = eye + f * 0.5f + glm::vec3(0.3f, -0.3f, 0);
        flight.velocity = f * 14.0f;
        return flight;
    };
    AimPointCache cache;
    const auto first = cache.point(flightFor(front), eye, front, true, floorAtZero);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, aimPoint(AimPlacement::FlightHit, flightFor(front), eye, front, floorAtZero));
    cache.point(flightFor(front), eye, front, true, floorAtZero);
    EXPECT_EQ(cache.sweeps, 2) << "in the hand: every frame";

    const int segmentsSoFar = segments;
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(cache.point(flightFor(front), eye, front, false, floorAtZero), first);
    EXPECT_EQ(cache.sweeps, 2) << "out of the hand and nothing moved: no sweep";
    EXPECT_EQ(segments, segmentsSoFar);

    front = glm::normalize(glm::vec3(0.1f, 0, -1));
    const auto turned = cache.point(flightFor(front), eye, front, false, floorAtZero);
    EXPECT_EQ(cache.sweeps, 3) << "the view turned";
    ASSERT_TRUE(turned);
    EXPECT_GT(turned->x, first->x);
}
