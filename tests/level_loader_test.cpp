// Building levels: real fixture files and tiny OBJ models, a real GL context for
// the models and a real Bullet world for the bodies. Runs with the working
// directory in the fixture folder, as the game runs in its game folder.
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "app/levels/LevelLoader.h"
#include "app/levels/PlayerRig.h"
#include "bad_levels.h"
#include "behaviours/UpdateModuleDeathZone.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePointlight.h"
#include "behaviours/UpdateModuleRotatingObject.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "level_helpers.h"
#include "render/ModelCache.h"
#include "render/ModelImported.h"
#include "render/StandardShaders.h"
#include "support/GlTestContext.h"
#include "world/GameObject.h"
#include "world/Physics.h"
#include "world/Transform.h"
#include "world_helpers.h"

namespace {

using worldtest::LogCapture;

// Matches whole log lines exactly, not substrings.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// Each test gets a physics world, a fresh player object with a controller in the global
// `playerObject`, and the fixture folder as its working directory. TearDown puts the global player
// and the folder back.
class LevelLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RIFT_REQUIRE_GL();
        // Standard shaders are created only when "LambertPhong" is not registered yet, so they are
        // built at most once for all the tests in the process.
        if (!findStandardShader("LambertPhong")) {
            gltest::ScopedDataDir inDataDir;  // the programs' sources are shipped data
            createStandardShaders();
        }
        Physics::getInstance().initialize(nullptr);
        previousPlayer = playerObject;
        // The controller is kept in a member so that tests can read the spawn position it receives
        // from a start point.
        controller = new UpdateModulePlayerController(0.5f, nullptr, nullptr, 1.0f);
        // Replaces the global player. Level loading reads this global when it meets a start point
        // or a death zone.
        playerObject = createGameObject("player", glm::vec3(0.0f), 0, 0, 0, glm::vec3(1.0f), nullptr, controller,
                                        nullptr, 1.0f, -1, -1);
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(leveltest::fixtureDir());
        // `ready` is set last, so TearDown undoes nothing when SetUp stopped before its end.
        ready = true;
    }
    void TearDown() override {
        if (!ready) return;
        std::filesystem::current_path(previousDir);
        playerObject = previousPlayer;
        Physics::getInstance().teardown();
    }

    // Loads a fixture into a list that already holds one object, as the rig's objects come first.
    std::vector<GameObject*> load(const std::string& fixture) {
        // The list starts with the player, as the rig's objects do in the game. The check on the
        // front shows that loadLevel only appends. The player is then removed, so index i of the
        // result is the level's object i, the same number that the loader's messages use.
        std::vector<GameObject*> list{playerObject};
        loadLevel(fixture, list);
        EXPECT_EQ(list.front(), playerObject);
        list.erase(list.begin());
        return list;
    }

    // Gives null for an object without a rigid body, so tests can compare shape types without a
    // separate check.
    static btCollisionShape* shapeOf(const GameObject* object) {
        return object->rigidBody ? object->rigidBody->getCollisionShape() : nullptr;
    }

    UpdateModulePlayerController* controller = nullptr;
    GameObject* previousPlayer = nullptr;
    std::filesystem::path previousDir;
    bool ready = false;
};

// Even an empty element list logs the offset at debug level and a count of 0 at info level.
TEST_F(LevelLoaderTest, AnEmptyElementListAddsNothingAndSaysSo) {
    LogCapture log;
    EXPECT_TRUE(load("empty_elements.xml").empty());
    const std::vector<std::string> lines = log.lines();
    EXPECT_TRUE(contains(lines, "debug|offset: vec3(0.000000, 0.000000, 0.000000)"));
    EXPECT_TRUE(contains(lines, "info|0 objects were loaded from empty_elements.xml"));
}

// Objects with the same model and shader share one cached model, stored under the model name
// followed by the shader name ("lvcrate" + "LambertPhong"). Object names get a running counter
// appended.
TEST_F(LevelLoaderTest, TwoCratesShareOneModelAndAreNamedWithTheCounter) {
    LogCapture log;
    const std::vector<GameObject*> level = load("shared_model.xml");
    ASSERT_EQ(level.size(), 2u);
    EXPECT_EQ(level[0]->name, "lvcrate0");
    EXPECT_EQ(level[1]->name, "lvcrate1");
    ASSERT_NE(level[0]->model, nullptr);
    EXPECT_EQ(level[0]->model, level[1]->model);
    EXPECT_EQ(findCachedModel("lvcrateLambertPhong"), level[0]->model);
    EXPECT_EQ(level[0]->model->meshes.size(), 1u);
    EXPECT_EQ(level[0]->model->shader, findStandardShader("LambertPhong"));
    EXPECT_TRUE(contains(log.lines(), "info|2 objects were loaded from shared_model.xml"));
}

// The shader is part of the cache key, so the same file with a second shader becomes a second
// model with the same number of meshes.
TEST_F(LevelLoaderTest, OneModelWithTwoShadersIsLoadedOncePerProgram) {
    const std::vector<GameObject*> level = load("two_shaders.xml");
    ASSERT_EQ(level.size(), 2u);
    ASSERT_NE(level[0]->model, nullptr);
    ASSERT_NE(level[1]->model, nullptr);
    EXPECT_NE(level[0]->model, level[1]->model);
    EXPECT_EQ(level[1]->model, findCachedModel("lvcrateLambertPhongNormal"));
    EXPECT_EQ(level[1]->model->shader, findStandardShader("LambertPhongNormal"));
    EXPECT_EQ(level[1]->model->meshes.size(), level[0]->model->meshes.size());
}

// No model is built for these objects, and nothing is cached under "lvcrateNone", but a box body
// is still made.
TEST_F(LevelLoaderTest, NullNameOrNoneShaderWithABoxIsAnInvisibleCollider) {
    const std::vector<GameObject*> level = load("invisible_colliders.xml");
    ASSERT_EQ(level.size(), 2u);
    for (const GameObject* object : level) {
        EXPECT_EQ(object->model, nullptr) << object->name;
        ASSERT_NE(object->rigidBody, nullptr) << object->name;
        EXPECT_EQ(shapeOf(object)->getShapeType(), BOX_SHAPE_PROXYTYPE);
    }
    EXPECT_EQ(findCachedModel("lvcrateNone"), nullptr);
    // "size" (2, 4, 6) gives half extents (1, 2, 3); the draw scale 5 does not change it.
    const btVector3 half = static_cast<btBoxShape*>(shapeOf(level[0]))->getHalfExtentsWithMargin();
    EXPECT_FLOAT_EQ(half.x(), 1.0f);
    EXPECT_FLOAT_EQ(half.y(), 2.0f);
    EXPECT_FLOAT_EQ(half.z(), 3.0f);
}

// An unknown shader name gives no model and no cache entry under "lvcratePhong", but the object
// still gets its box.
TEST_F(LevelLoaderTest, AnUnknownShaderGivesNoModelAndLeavesTheCacheAlone) {
    const std::vector<GameObject*> level = load("unknown_shader.xml");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0]->model, nullptr);
    EXPECT_EQ(findCachedModel("lvcratePhong"), nullptr);
    EXPECT_NE(level[0]->rigidBody, nullptr);  // the box is still made
}

// Of the five flags, "True" and "1" build nothing. A box shape overrides the flag. The true case
// uses only the first mesh of a model with two meshes. A model with no meshes gets no shape and
// exactly one warning.
TEST_F(LevelLoaderTest, OnlyTrueBuildsATriangleMeshOfTheFirstMeshAndABoxWins) {
    LogCapture log;
    const std::vector<GameObject*> level = load("convex_hull_flags.xml");
    ASSERT_EQ(level.size(), 5u);
    EXPECT_EQ(level[0]->rigidBody, nullptr);  // "True"
    EXPECT_EQ(level[1]->rigidBody, nullptr);  // "1"
    ASSERT_NE(level[2]->rigidBody, nullptr);
    EXPECT_EQ(shapeOf(level[2])->getShapeType(), BOX_SHAPE_PROXYTYPE);

    ASSERT_NE(level[3]->rigidBody, nullptr);
    ASSERT_EQ(shapeOf(level[3])->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);
    auto* mesh = static_cast<btBvhTriangleMeshShape*>(shapeOf(level[3]));
    // lvsteps has a two-triangle step first and a twelve-triangle block second.
    ASSERT_EQ(level[3]->model->meshes.size(), 2u);
    EXPECT_EQ(static_cast<btTriangleMesh*>(mesh->getMeshInterface())->getNumTriangles(), 2);

    // lvghost has no file, so its model has no meshes: no shape, one warning.
    EXPECT_EQ(level[4]->rigidBody, nullptr);
    EXPECT_TRUE(level[4]->model->meshes.empty());
    // Counting exact matches, rather than just finding one, shows that the warning is logged once
    // and not once per attempt.
    int warnings = 0;
    for (const std::string& line : log.lines())
        warnings += line == "warning|convex_hull_flags.xml: object 4 (lvghost): <generateConvexHull> needs a mesh, "
                            "but model models/lvghost/lvghost.obj has none; the object gets no collision shape";
    EXPECT_EQ(warnings, 1);
}

// A rotation of 90 degrees about y becomes 1.5707963 radians, applied after the translation to (1,
// 2, 3). The matrix is compared cell by cell with a tolerance.
TEST_F(LevelLoaderTest, RotationInDegreesBecomesRadians) {
    const std::vector<GameObject*> level = load("rotation.xml");
    ASSERT_EQ(level.size(), 1u);
    const glm::mat4 expected = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), 1.5707963f,
                                           glm::vec3(0, 1, 0));
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(level[0]->transform->modelMatrix[c][r], expected[c][r], 1e-6f);
    // Turned 90 degrees about y, (1, 0, 0) becomes (0, 0, -1), and adding (1, 2, 3) gives (1, 2,
    // 2): x is 1 and z is 2.
    const glm::vec4 turned = level[0]->transform->modelMatrix * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.z, 2.0f, 1e-6f);
}

TEST_F(LevelLoaderTest, OnlyStaticModelsGetACullingSphere) {
    const std::vector<GameObject*> level = load("culling.xml");
    ASSERT_EQ(level.size(), 2u);
    // A unit cube drawn twice as big at (10, 0, 0): corners sqrt(3) from its centre.
    const Transform& still = *level[0]->transform;
    EXPECT_NEAR(still.boundCenter.x, 10.0f, 1e-5f);
    EXPECT_NEAR(still.boundCenter.y, 0.0f, 1e-5f);
    EXPECT_NEAR(still.boundRadius, std::sqrt(3.0f), 1e-5f);
    // The object that is not static keeps a bound radius of FLT_MAX instead of a sphere computed
    // from its model.
    EXPECT_EQ(level[1]->transform->boundRadius, FLT_MAX);
}

// The offset (1, 0, 0) moves the object to (3, 0, 0), but the spawn position stays at (2, 0, 0).
// The start point itself gets no update module.
TEST_F(LevelLoaderTest, TheOffsetMovesObjectsButNotTheSpawnPoint) {
    LogCapture log;
    const std::vector<GameObject*> level = load("offset_start.xml");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0]->transform->position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(level[0]->module, nullptr);
    EXPECT_EQ(controller->spawnPosition, glm::vec3(2, 0, 0));
    EXPECT_TRUE(contains(log.lines(), "debug|offset: vec3(1.000000, 0.000000, 0.000000)"));
}

// When a level has two start points, the spawn position is taken from the second.
TEST_F(LevelLoaderTest, TheLaterStartPointWins) {
    load("two_starts.xml");
    EXPECT_EQ(controller->spawnPosition, glm::vec3(5, 1, -3));
}

// An unknown behaviour kind is dropped without error: the object gets no module but keeps its
// body.
TEST_F(LevelLoaderTest, AnUnknownBehaviourKindGivesNoModule) {
    const std::vector<GameObject*> level = load("unknown_type.xml");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0]->module, nullptr);
    EXPECT_NE(level[0]->rigidBody, nullptr);
}

// A weight of "2kg" is read as 2, because the text after the number is ignored. The inverse mass
// is therefore 1 / 2 = 0.5.
TEST_F(LevelLoaderTest, TextAfterTheWeightIsIgnored) {
    const std::vector<GameObject*> level = load("weight_2kg.xml");
    ASSERT_NE(level.at(0)->rigidBody, nullptr);
    EXPECT_FLOAT_EQ(level[0]->rigidBody->getInvMass(), 0.5f);
}

// Object 0 is a start point and only sets the spawn position. The others get modules holding the
// values from the file. The death zone is linked to the controller of the global player. A
// rotating object starts with elapsed at 0. The inverse mass of 1 shows the goal's weight is 1.
TEST_F(LevelLoaderTest, EveryBehaviourKindGetsItsModuleWithItsParameters) {
    const std::vector<GameObject*> level = load("behaviours.xml");
    ASSERT_EQ(level.size(), 5u);
    EXPECT_EQ(level[0]->module, nullptr);
    EXPECT_EQ(controller->spawnPosition, glm::vec3(0, 1, 0));

    auto* light = dynamic_cast<UpdateModulePointlight*>(level[1]->module);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->owner, level[1]);
    EXPECT_FLOAT_EQ(light->light.constant, 1.0f);
    EXPECT_FLOAT_EQ(light->light.linear, 0.09f);
    EXPECT_FLOAT_EQ(light->light.quadratic, 0.032f);
    EXPECT_EQ(light->light.diffuse, glm::vec3(1.0f, 0.5f, 0.25f));
    EXPECT_TRUE(light->rotating);
    EXPECT_FLOAT_EQ(light->speed, 30.0f);
    EXPECT_FLOAT_EQ(light->radius, 4.0f);
    EXPECT_EQ(light->axis, glm::vec3(0, 1, 0));

    auto* spinner = dynamic_cast<UpdateModuleRotatingObject*>(level[2]->module);
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 45.0f);
    EXPECT_FLOAT_EQ(spinner->radius, 2.0f);
    EXPECT_EQ(spinner->axis, glm::vec3(0, 1, 0));
    EXPECT_EQ(spinner->elapsed, 0.0f);

    auto* zone = dynamic_cast<UpdateModuleDeathZone*>(level[3]->module);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->playerController, controller);

    auto* goal = dynamic_cast<UpdateModuleTessarite*>(level[4]->module);
    ASSERT_NE(goal, nullptr);
    EXPECT_FALSE(goal->reached);
    EXPECT_FLOAT_EQ(level[4]->rigidBody->getInvMass(), 1.0f);
}

// Every bad file must throw LevelLoadError with exactly its message, add nothing to the list and
// create no collision objects. So the whole file is checked before any object is built.
TEST_F(LevelLoaderTest, ABadFileStopsWithItsMessageAndBuildsNothing) {
    std::vector<leveltest::BadLevelFixture> cases(std::begin(leveltest::kBadLevelFixtures),
                                                  std::end(leveltest::kBadLevelFixtures));
    // The extra cases: a missing file, plus numbers that strtof accepts but the world cannot use
    // (inf, nan, a negative weight).
    cases.push_back({"no_such_level.xml", "cannot open file no_such_level.xml"});
    // Numbers strtof reads but the world cannot use: the reader passes them, the loader does not.
    cases.push_back({"bad_weight_inf.xml", "bad_weight_inf.xml: object 1 (crate): <weight> is not a finite number"});
    cases.push_back({"bad_pos_nan.xml", "bad_pos_nan.xml: object 1 (crate): <pos> is not a finite number"});
    cases.push_back({"bad_weight_negative.xml", "bad_weight_negative.xml: object 1 (crate): <weight> is negative: -2"});
    btDiscreteDynamicsWorld& world = *Physics::getInstance().dynamicsWorld;
    for (const leveltest::BadLevelFixture& bad : cases) {
        SCOPED_TRACE(bad.fixture);
        // The body count before each load. It must be the same afterwards, even though the load
        // failed partway through the file.
        const int bodies = world.getNumCollisionObjects();
        std::vector<GameObject*> list{playerObject};
        try {
            loadLevel(bad.fixture, list);
            // Reached only when loadLevel returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const LevelLoadError& error) {
            EXPECT_STREQ(error.what(), bad.message);
        }
        EXPECT_EQ(list.size(), 1u);
        EXPECT_EQ(world.getNumCollisionObjects(), bodies);
    }
    // The first objects of the weight files are good and were never built.
    EXPECT_EQ(findCachedModel("lvcrateLambertPhongGlobalTex"), nullptr);
}

TEST_F(LevelLoaderTest, AStartPointWithoutThePlayerIsALoadError) {
    // With no player, the start point in object 0 is an error rather than being skipped. TearDown
    // restores the global player from `previousPlayer`.
    playerObject = nullptr;
    std::vector<GameObject*> list;
    try {
        loadLevel("behaviours.xml", list);
        ADD_FAILURE() << "no error";
    } catch (const LevelLoadError& error) {
        EXPECT_STREQ(error.what(),
                     "behaviours.xml: object 0 (null): PlayerStartPoint needs the player, but the player rig is not built");
    }
    EXPECT_TRUE(list.empty());
}

}  // namespace
