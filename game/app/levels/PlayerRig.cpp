/*
 * Builds the objects every level shares and wires their modules together, appending them to the
 * caller's list in a fixed order. The free camera comes first. The standard shaders are then
 * created, because the ball and platform models look their programs up by name. The ground sensor
 * and head camera are made before the controller, which takes both; then player, sensor and head
 * are appended, followed by the ball, its satellites and the player light. The platform is built
 * but returned rather than appended, and playerObject is set here for the level loader to find.
 */
#include "app/levels/PlayerRig.h"

#include <btBulletDynamicsCommon.h>

#include "behaviours/UpdateModuleCamera.h"
#include "behaviours/UpdateModulePlane.h"
#include "behaviours/UpdateModulePlayerBall.h"
#include "behaviours/UpdateModulePlayerCamera.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "behaviours/UpdateModulePlayerLight.h"
#include "behaviours/UpdateModulePointlight.h"
#include "behaviours/UpdateModuleSatellite.h"
#include "render/ModelImported.h"
#include "render/StandardShaders.h"
#include "world/GameObject.h"
#include "world/ObjectNames.h"
#include "world/Transform.h"

// Null until createPlayerRig runs. The level loader reads it to find the controller and refuses
// levels that need a player when it is null.
GameObject* playerObject = nullptr;

namespace {

constexpr const char* kBallModel = "models/ball/ball.obj";
constexpr const char* kPlatformModel = "models/platform/platform.obj";
// Each seed is given to one satellite, so this array sets how many satellites there are.
constexpr unsigned kSatelliteSeeds[] = {15618, 213, 5165, 454, 516};
constexpr int16_t kDefaultFilter = -1;
constexpr int16_t kBallGroup = 3;
constexpr int16_t kBallMask = -33;  // everything but the player's character group (32)

// Bullet shapes want 16-byte aligned storage; they live until the process ends.
template <typename Shape, typename... Args>
Shape* makeShape(Args&&... args) {
    // Placement new into Bullet's aligned allocation. Nothing here ever destroys or frees it.
    return new (btAlignedAlloc(sizeof(Shape), 16)) Shape(std::forward<Args>(args)...);
}

const glm::vec3 kNoRotation{0.0f};

// Rig objects are always placed unrotated. Mass 0 and -1 for both group and mask are what the
// level loader passes for its own objects.
GameObject* makeObject(const char* name, glm::vec3 position, glm::vec3 scale, ModelImported* model,
                       UpdateModule* module, btCollisionShape* shape = nullptr, float mass = 0.0f,
                       int16_t group = kDefaultFilter, int16_t mask = kDefaultFilter) {
    return createGameObject(name, position, kNoRotation.x, kNoRotation.y, kNoRotation.z, scale, model, module, shape,
                            mass, group, mask);
}

}  // namespace

PlayerRig createPlayerRig(std::vector<GameObject*>& objects) {
    // The free camera and the rig's point light live for the whole run, like the main program's frame.
    static UpdateModuleCamera freeCamera(glm::vec3(0.0f, 0.0f, 6.0f), glm::vec3(0.0f, 1.0f, 0.0f), -90.0f, 0.0f);
    objects.push_back(makeObject(kFreeCameraName, glm::vec3(0.0f), glm::vec3(0.0f), nullptr, &freeCamera));

    // Must run before the findStandardShader lookups below, which name the programs for the ball
    // and platform models.
    createStandardShaders();

    auto* sensorShape = makeShape<btCylinderShape>(btVector3(0.39f, 0.3f, 0.39f));
    auto* groundCheck = new UpdateModulePlayerControllerGroundCheck();
    GameObject* sensor = makeObject(kGroundCheckName, glm::vec3(0.0f, 0.9f, 0.0f), glm::vec3(0.65f, 1.6f, 0.65f),
                                    nullptr, groundCheck, sensorShape, 99999.0f);

    auto* playerCamera = new UpdateModulePlayerCamera();
    GameObject* head = makeObject(kPlayerCameraName, glm::vec3(0.0f, 0.55f, 0.0f), glm::vec3(0.2f, 0.2f, 0.8f), nullptr,
                                  playerCamera);

    // Needs groundCheck and playerCamera already constructed, which is why the sensor and head are
    // built first.
    auto* controller = new UpdateModulePlayerController(0.5f, groundCheck, playerCamera, 1.0f);
    playerObject = makeObject(kPlayerName, glm::vec3(0.0f), glm::vec3(0.65f, 1.6f, 0.65f), nullptr, controller, nullptr,
                              1.0f);
    // The list order is player, sensor, head, even though the sensor and head were created before
    // the player.
    objects.push_back(playerObject);
    objects.push_back(sensor);
    objects.push_back(head);

    auto* ballModel = new ModelImported(kBallModel, findStandardShader("LambertPhongNormal"));
    auto* ballShape = makeShape<btSphereShape>(kBallRadius);
    auto* ballModule =
        new UpdateModulePlayerBall(14.0f, glm::vec3(99999.0f, 99999.0f, 9999.0f), playerCamera, controller);
    GameObject* ball = makeObject(kBallName, glm::vec3(0.0f, 5.0f, 2.0f), glm::vec3(kBallRadius), ballModel,
                                  ballModule, ballShape, 1.0f, kBallGroup, kBallMask);
    objects.push_back(ball);

    for (unsigned seed : kSatelliteSeeds) {
        // Each satellite follows the ball's transform, and all of them draw the ball's model.
        auto* satellite = new UpdateModuleSatellite(0.32f, ball->transform, seed);
        objects.push_back(makeObject(kSatelliteName, glm::vec3(0.0f), glm::vec3(0.025f), ballModel, satellite));
    }

    auto* platformModel = new ModelImported(kPlatformModel, findStandardShader("LambertPhong"));
    auto* platformShape = makeShape<btBoxShape>(btVector3(1.15f, 0.1f, 1.15f));
    auto* plane = new UpdateModulePlane(1.1f, controller);
    // Not pushed into objects. The caller receives it in the returned PlayerRig.
    GameObject* playerPlane = makeObject(kPlaneName, glm::vec3(5.0f, 0.0f, 5.0f), glm::vec3(1.0f), platformModel,
                                         plane, platformShape, 9999999.0f);

    // The light the player light moves; like the free camera it lives in the main program.
    // It is not in the object list, so it is never started or registered: levels bring their own lights.
    static UpdateModulePointlight riftLight(0.5f, 0.09f, glm::vec3(0.5f), 0.032f);
    auto* playerLight = new UpdateModulePlayerLight(controller, &riftLight);
    objects.push_back(makeObject(kPlayerLightName, glm::vec3(0.0f), glm::vec3(1.0f), nullptr, playerLight));
    // The returned object is neither kept nor appended.
    makeObject(kRigLightName, glm::vec3(0.0f), glm::vec3(1.0f), nullptr, &riftLight);

    return PlayerRig{playerObject, controller, playerPlane};
}
