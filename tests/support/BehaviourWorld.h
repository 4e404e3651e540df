// A small real Bullet world with the player's part of the rig (player, ground
// sensor, head camera, ball, plane) and a frame step in the level run's order:
// every module's contact exits and update, the player's walk step, the physics step.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

class GameObject;
class UpdateModule;
class UpdateModulePlayerController;
class UpdateModulePlayerControllerGroundCheck;
class UpdateModulePlayerCamera;
class UpdateModulePlayerBall;
class UpdateModulePlane;
class btCollisionShape;

namespace behaviourtest {

struct MiniRig {
    GameObject* player = nullptr;
    GameObject* groundCheckObject = nullptr;
    GameObject* cameraObject = nullptr;
    GameObject* ball = nullptr;
    GameObject* plane = nullptr;
    UpdateModulePlayerController* controller = nullptr;
    UpdateModulePlayerControllerGroundCheck* groundCheck = nullptr;
    UpdateModulePlayerCamera* camera = nullptr;
    UpdateModulePlayerBall* ballModule = nullptr;
    UpdateModulePlane* planeModule = nullptr;
};

class BehaviourWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The rig's objects with the rig's values; the player starts at spawn.
    MiniRig& buildRig(const glm::vec3& spawn);
    // Static box given by its centre and full size.
    GameObject* addBox(const std::string& name, const glm::vec3& center, const glm::vec3& size, float mass = 0.0f,
                       UpdateModule* module = nullptr);
    // Static triangle-mesh square of the given half size, at height y.
    GameObject* addMeshFloor(const std::string& name, float y, float halfSize);
    // Appends an object made elsewhere (level objects go between ball and plane).
    void addObject(GameObject* object);
    // Appends the plane last and starts every module in list order, as the level run does.
    void startLevel();

    // One frame of deltaTime seconds; keys set with hold/press count for it, edges are cleared after.
    void step(float deltaTime);
    void run(float seconds, float deltaTime);
    void press(int code);  // down and up again within this frame (a click or tap)
    void hold(int code);   // stays down until let go
    void letGo(int code);  // goes up this frame
    // The window system reports the pointer at (x, y) in this frame's poll.
    void moveCursor(double x, double y);

    glm::vec3 playerPosition() const;
    glm::vec3 ballPosition() const;

public:
    // Cues played since the start of the test, in order.
    static std::vector<std::string> cues;

protected:
    MiniRig rig;
    std::vector<GameObject*> list;
    bool playerWalks = true;
};

}  // namespace behaviourtest
