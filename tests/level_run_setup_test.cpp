// The level run's set-up in process: the object list order and one start per module.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "app/run/LevelRun.h"
#include "behaviours/UpdateModulePlane.h"
#include "behaviours/UpdateModulePlayerBall.h"
#include "core/Config.h"
#include "core/ProgramState.h"
#include "render/GLDebugDrawer.h"
#include "render/LightRegistry.h"
#include "support/GameRunner.h"
#include "support/GlTestContext.h"
#include "world/GameObject.h"
#include "world/Physics.h"

TEST(LevelRunSetup, ObjectsFollowTheRigOrderAndEveryModuleStartsOnce) {
    RIFT_REQUIRE_GL();
    GameFolder folder;
    std::ifstream level(std::string(RIFT_FIXTURE_DIR) + "/e2e/goal_ahead.xml");
    std::stringstream text;
    text << level.rdbuf();
    folder.writeFile("level/level02.xml", text.str());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    Config::getInstance().screen_width = 320;
    Config::getInstance().screen_height = 180;
    currentLevel = 2;
    objects.clear();

    LevelRun run;

    std::vector<std::string> names;
    for (GameObject* object : objects) names.push_back(object->name);
    const std::vector<std::string> expected = {
        "camera", "player", "playergroundcheck", "playercamera", "teleportsphere", "teleportshpereSat",
        "teleportshpereSat", "teleportshpereSat", "teleportshpereSat", "teleportshpereSat", "playerlight",
        // the level: start point, light, floor, goal
        "null0", "null1", "stoneblock2", "tessarite3", "playerplane"};
    EXPECT_EQ(names, expected);

    // the level's one light registered exactly once; the ball and the plane were started (parked)
    EXPECT_EQ(LightRegistry::getInstance().lights.size(), 1u);
    auto* ball = static_cast<UpdateModulePlayerBall*>(objects[4]->module);
    ASSERT_NE(ball->body, nullptr);
    EXPECT_FLOAT_EQ(ball->body->getWorldTransform().getOrigin().x(), 99999.0f);
    auto* plane = static_cast<UpdateModulePlane*>(objects.back()->module);
    ASSERT_NE(plane->body, nullptr);
    EXPECT_TRUE(plane->parked);
    EXPECT_GT(plane->body->getWorldTransform().getOrigin().x(), 1e6f);

    // the world draws its debug lines through the GL drawer, in line and frame mode
    const btIDebugDraw* drawer = Physics::getInstance().dynamicsWorld->getDebugDrawer();
    ASSERT_NE(dynamic_cast<const GLDebugDrawer*>(drawer), nullptr);
    EXPECT_EQ(drawer->getDebugMode(), 32769);

    run.shutdown();
    EXPECT_EQ(Physics::getInstance().dynamicsWorld, nullptr);
    std::filesystem::current_path(previous);
}
