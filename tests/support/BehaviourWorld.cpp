/*
 * Sets up and drives a small physics world for behaviour tests. SetUp and TearDown reset the
 * global singletons (physics, game state, input, actions, lights) and the level globals, and route
 * played cues into the static cues list. buildRig and the add methods create objects and append
 * them to list. startLevel then starts every module in list order. step and run advance frames in
 * the same order the level run uses, while press, hold, letGo and moveCursor feed input for the
 * next frame.
 */
#include "support/BehaviourWorld.h"

#include <cstring>

#include <btBulletDynamicsCommon.h>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModulePlane.h"
#include "behaviours/UpdateModulePlayerBall.h"
#include "behaviours/UpdateModulePlayerCamera.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "core/GameState.h"
#include "core/Actions.h"
#include "core/Input.h"
#include "core/ProgramState.h"
#include "render/LightRegistry.h"
#include "world/GameObject.h"
#include "world/Physics.h"
#include "world/Transform.h"

namespace behaviourtest {

// Static so the plain function handed to setCueListener can reach it; SetUp empties it for each
// test.
std::vector<std::string> BehaviourWorld::cues;

namespace {
// Copies the path at once, so the cue list keeps it even after the caller's string is gone.
void recordCue(const char* path) {
    BehaviourWorld::cues.emplace_back(path);
}
}  // namespace

// Physics is initialised first, so every object a test builds afterwards lands in the fresh world.
void BehaviourWorld::SetUp() {
    Physics::getInstance().initialize(nullptr);
    GameState& state = GameState::getInstance();
    state.frameCount = 0;
    state.deltaTime = 0.0f;
    state.view = glm::mat4(1.0f);
    Input& input = Input::getInstance();
    // Input is a singleton shared by every test, so keys still held at the end of the previous
    // test would otherwise start down.
    std::memset(input.down, 0, sizeof(input.down));
    input.clearEdges();
    // A new run: the window system has not reported the cursor yet.
    input.cursorX = 0;
    input.cursorY = 0;
    input.cursorReported = false;
    input.pad = PadState();
    Actions::getInstance().reset();
    soundMuted = false;
    cues.clear();
    // From here on, each cue path given to the listener is appended to cues in the order it is
    // played.
    setCueListener(recordCue);
    currentLevel = 1;
    nextLevel = 0;
    LightRegistry::getInstance().lights.clear();
}

void BehaviourWorld::TearDown() {
    // The listener is detached before teardown so that nothing after this test appends into the
    // static list.
    setCueListener(nullptr);
    Physics::getInstance().teardown();
    Input& input = Input::getInstance();
    std::memset(input.down, 0, sizeof(input.down));
    input.clearEdges();
    input.cursorX = 0;
    input.cursorY = 0;
    input.cursorReported = false;
    LightRegistry::getInstance().lights.clear();
}

// The ground check and the camera are built first because the controller's constructor takes both,
// and the ball takes the camera and controller. The plane is not put into list here; startLevel
// appends it last.
MiniRig& BehaviourWorld::buildRig(const glm::vec3& spawn) {
    rig.groundCheck = new UpdateModulePlayerControllerGroundCheck();
    rig.groundCheckObject =
        createGameObject("playergroundcheck", glm::vec3(0, 0.9f, 0), 0, 0, 0, glm::vec3(0.65f, 1.6f, 0.65f), nullptr,
                         rig.groundCheck, new btCylinderShape(btVector3(0.39f, 0.3f, 0.39f)), 99999.0f, -1, -1);
    rig.camera = new UpdateModulePlayerCamera();
    rig.cameraObject = createGameObject("playercamera", glm::vec3(0, 0.55f, 0), 0, 0, 0, glm::vec3(0.2f, 0.2f, 0.8f),
                                        nullptr, rig.camera, nullptr, 0.0f, -1, -1);
    rig.controller = new UpdateModulePlayerController(0.5f, rig.groundCheck, rig.camera, 1.0f);
    rig.player = createGameObject("player", glm::vec3(0), 0, 0, 0, glm::vec3(0.65f, 1.6f, 0.65f), nullptr,
                                  rig.controller, nullptr, 1.0f, -1, -1);
    rig.controller->spawnPosition = spawn;
    list.push_back(rig.player);
    list.push_back(rig.groundCheckObject);
    list.push_back(rig.cameraObject);

    rig.ballModule = new UpdateModulePlayerBall(14.0f, glm::vec3(99999, 99999, 9999), rig.camera, rig.controller);
    rig.ball = createGameObject("teleportsphere", glm::vec3(0, 5, 2), 0, 0, 0, glm::vec3(0.25f), nullptr,
                                rig.ballModule, new btSphereShape(0.25f), 1.0f, 3, -33);
    list.push_back(rig.ball);

    rig.planeModule = new UpdateModulePlane(1.1f, rig.controller);
    rig.plane = createGameObject("playerplane", glm::vec3(5, 0, 5), 0, 0, 0, glm::vec3(1), nullptr, rig.planeModule,
                                 new btBoxShape(btVector3(1.15f, 0.1f, 1.15f)), 9999999.0f, -1, -1);
    return rig;
}

// btBoxShape takes half extents, hence the halving: a size of (2, 1, 4) gives half extents (1,
// 0.5, 2). A mass of 0 leaves the box static.
GameObject* BehaviourWorld::addBox(const std::string& name, const glm::vec3& center, const glm::vec3& size,
                                   float mass, UpdateModule* module) {
    auto* shape = new btBoxShape(btVector3(size.x, size.y, size.z) * 0.5f);
    GameObject* object =
        createGameObject(name, center, 0, 0, 0, glm::vec3(1), nullptr, module, shape, mass, -1, -1);
    list.push_back(object);
    return object;
}

GameObject* BehaviourWorld::addMeshFloor(const std::string& name, float y, float halfSize) {
    auto* mesh = new btTriangleMesh();
    // A grid of squares, so the player crosses inner triangle edges as on a level mesh.
    const int cells = 8;
    // Example: halfSize 4 gives a cell of 1, so 8 by 8 squares from -4 to 4, each split into two
    // triangles, 128 in all.
    const float cell = 2.0f * halfSize / cells;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const float x0 = -halfSize + i * cell, z0 = -halfSize + j * cell;
            const btVector3 a(x0, 0, z0), b(x0 + cell, 0, z0), c(x0 + cell, 0, z0 + cell), d(x0, 0, z0 + cell);
            mesh->addTriangle(a, b, c);
            mesh->addTriangle(a, c, d);
        }
    }
    // The second argument turns on Bullet's quantized bounding-box compression for the mesh tree;
    // mass 0 below keeps the floor static.
    auto* shape = new btBvhTriangleMeshShape(mesh, true);
    GameObject* object =
        createGameObject(name, glm::vec3(0, y, 0), 0, 0, 0, glm::vec3(1), nullptr, nullptr, shape, 0.0f, -1, -1);
    list.push_back(object);
    return object;
}

void BehaviourWorld::addObject(GameObject* object) {
    list.push_back(object);
}

void BehaviourWorld::startLevel() {
    // The plane goes after everything added so far, so its module starts after all the others.
    if (rig.plane) list.push_back(rig.plane);
    for (GameObject* object : list) {
        if (object->module) object->module->start();
    }
}

void BehaviourWorld::step(float deltaTime) {
    GameState& state = GameState::getInstance();
    state.deltaTime = deltaTime;
    state.realDeltaTime = deltaTime;
    ++state.frameCount;
    // Actions read the keys set since the last step before any module updates, so a press counts
    // in this very frame.
    Actions::getInstance().update(Input::getInstance(), deltaTime);
    for (size_t i = 0; i < list.size(); ++i) {
        if (UpdateModule* module = list[i]->module) {
            module->processContactExits();
            module->update();
        }
    }
    // The walk step runs after all modules have updated and before physics moves the bodies.
    if (rig.controller && playerWalks) rig.controller->applyWalkDirection(deltaTime);
    Physics::getInstance().update();
    // Edges are cleared only after the whole frame, so a press or letGo counts for exactly one
    // step.
    Input::getInstance().clearEdges();
}

void BehaviourWorld::run(float seconds, float deltaTime) {
    // Rounds to the nearest frame count: 1 s at 0.02 gives 50.5, so 50 frames; 0.1 s at 0.03 gives
    // 3.83, so 3 frames.
    const int frames = static_cast<int>(seconds / deltaTime + 0.5f);
    for (int i = 0; i < frames; ++i) step(deltaTime);
}

void BehaviourWorld::moveCursor(double x, double y) {
    // A null window is passed, as the callback is only given the coordinates here.
    cursorPositionCallback(nullptr, x, y);
}

void BehaviourWorld::press(int code) {
    // Down and up within one poll: a click or a tap.
    Input::getInstance().applyAction(code, 1);  // GLFW_PRESS
    Input::getInstance().applyAction(code, 0);  // GLFW_RELEASE
}

void BehaviourWorld::hold(int code) {
    Input::getInstance().applyAction(code, 1);
}

void BehaviourWorld::letGo(int code) {
    Input::getInstance().applyAction(code, 0);  // GLFW_RELEASE
}

glm::vec3 BehaviourWorld::playerPosition() const {
    return rig.controller->position();
}

glm::vec3 BehaviourWorld::ballPosition() const {
    // Reads the body's current world transform, so the value reflects the last physics step.
    const btVector3& o = rig.ball->rigidBody->getWorldTransform().getOrigin();
    return glm::vec3(o.x(), o.y(), o.z());
}

}  // namespace behaviourtest
