// The teleport ball, object "teleportsphere": right click takes it into the
// hand in front of the player camera, left click throws it, another left
// click teleports the player to it. Made by the player rig.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "behaviours/UpdateModule.h"

class Input;
class btRigidBody;
class UpdateModulePlayerCamera;
class UpdateModulePlayerController;

class UpdateModulePlayerBall : public UpdateModule {
public:
    // throwSpeed: launch speed in units per second (14 in the rig); parkPosition:
    // where the unused ball waits, far outside the level (world units).
    // The owner needs a rigid body (the rig gives it a sphere of radius 0.25, mass 1).
    UpdateModulePlayerBall(float throwSpeed, glm::vec3 parkPosition, UpdateModulePlayerCamera* playerCamera,
                           UpdateModulePlayerController* playerController);

    // Parks the ball without gravity and turns on continuous collision detection.
    void start() override;
    void update() override;
    void throwBall(const glm::vec3& launchVelocity);
    // eye + front x 0.5 - up x 0.3 + right x 0.3 of the player camera
    glm::vec3 handPosition() const;

    float throwSpeed;
    Input* input = nullptr;
    btRigidBody* body = nullptr;
    glm::vec3 savedGravity{0.0f};
    glm::vec3 parkPosition;
    UpdateModulePlayerCamera* playerCamera;
    UpdateModulePlayerController* playerController;
    bool held = false;
    bool thrown = false;
    bool grabBlocked = false;   // refused until the player touches ground after an airborne teleport
    int32_t teleportCooldown = 0; // frames until grabBlocked is decided after a teleport; -1 idle
    uint32_t respawnsSeen = 0;    // the player controller's respawnCount when last looked at

private:
    void moveBodyTo(const glm::vec3& position);
    // Out of the level, still and weightless, as at the start.
    void park();
    // After the player was sent back: a thrown ball is parked again (grab brings it to the hand).
    void returnAfterRespawn();
    void teleportPlayer();
    void followHand();
};

// The player lands this far above the ball's centre, in units.
inline constexpr float kTeleportLift = 0.76f;
