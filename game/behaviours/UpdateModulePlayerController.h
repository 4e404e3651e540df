// The player, object "player": a Bullet ghost object with a capsule moved by
// Bullet's kinematic character controller. Input becomes a velocity relative
// to the player camera's heading; gravity, jump and fall are its own.
//
// The level run must, every frame, after every module's update and before
// Physics::update, call applyWalkDirection(GameState deltaTime) on this module
// (the walk step: the frame's move to the character controller).
#pragma once
#include <cstdint>
#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

#include "behaviours/JumpGrace.h"
#include "behaviours/UpdateModule.h"

class btPairCachingGhostObject;
class btCapsuleShape;
class btKinematicCharacterController;
class btCollisionObject;
class UpdateModulePlayerControllerGroundCheck;
class UpdateModulePlayerCamera;

class UpdateModulePlayerController : public UpdateModule {
public:
    // capsuleRadius: capsule radius in units (0.5 in the rig); capsuleHeight: distance
    // between the hemisphere centres (1.0 in the rig), so the capsule is 2 units tall.
    // groundCheck, playerCamera: the modules of "playergroundcheck" and "playercamera".
    // spawnPosition (world units) is set afterwards by the level loader from "PlayerStartPoint".
    UpdateModulePlayerController(float capsuleRadius, UpdateModulePlayerControllerGroundCheck* groundCheck,
                                 UpdateModulePlayerCamera* playerCamera, float capsuleHeight);

    // Builds ghost, capsule and character controller, attaches sensor and camera, goes to the spawn point.
    void start() override;
    void update() override;

    // The walk step of the level run: hands the frame's move (velocity x deltaTime across,
    // verticalMove up) to the character controller.
    void applyWalkDirection(float deltaTime);
    // Puts the capsule's centre at a point (rotation untouched), as respawn, teleport and
    // death zone do; what is left of the frame's walk is dropped.
    void moveTo(const glm::vec3& position);
    glm::vec3 position() const;
    // Vertical speed 0 and no vertical move left in this frame (teleport, plane, respawn).
    void stopVertical();
    // Back to the return point (spawnPosition), standing still: R, the pad's respawn hold,
    // the pause menu's restart. The ball returns as at the start (it watches respawnCount).
    void respawn();
    // The same after a fall into a death zone: counted in falls and logged.
    void returnAfterFall();
    // A checkpoint was touched: from now on the player returns to `position`.
    void setCheckpoint(const glm::vec3& position);
    // The first frames of a level carry the start-up time: the player stands still, and so
    // does everything that reacts to the player's ground contact (the plane).
    static bool waitingForStartUp();
    // The platform saw a jump press in mid-air that it could not take: with jump_grace on,
    // the press is kept for a landing within JumpGrace::kWindow.
    void keepJumpPress();

    float moveSpeed = 5.0f;  // units per second
    float capsuleRadius;
    float capsuleHeight;
    btPairCachingGhostObject* ghostObject = nullptr;
    btCapsuleShape* capsuleShape = nullptr;
    btKinematicCharacterController* characterController = nullptr;
    glm::vec3 velocity{0.0f};  // units per second; y carries over between frames
    float verticalMove = 0.0f; // units the walk step moves the player up this frame (gravity in 1/60 s steps)
    btTransform startTransform;
    UpdateModulePlayerControllerGroundCheck* groundCheck;
    UpdateModulePlayerCamera* playerCamera;
    bool cameraWasActive = true;
    glm::vec3 spawnPosition{0.0f};  // where respawns return to: the start point, then the last checkpoint taken
    bool returnsToCheckpoint = false;  // spawnPosition is a checkpoint's, no longer the level's start
    uint32_t respawnCount = 0;       // every return so far (the ball comes back with each)
    uint32_t falls = 0;              // returns caused by a death zone (the screen says so)
    float jumpHeight = 3.0f;        // units
    float timeToApex = 0.65f;       // seconds
    float fallMultiplier = 1.3f;    // gravity factor while falling
    float lowJumpMultiplier = 1.5f; // gravity factor while rising with Space let go
    float gravity = 0.0f;           // this frame's vertical acceleration, units/s^2
    float jumpVelocity = 0.0f;      // take-off speed, units/s
    bool jumping = false;
    bool jumpReleased = false;
    bool wasGrounded = false;
    bool jumpPressedEarly = false;  // Space went down before the player's first active frame
    uint32_t takeOffFrame = 0;      // GameState frameCount of the last jump (the platform leaves that press alone)
    JumpGrace jumpGrace;

private:
    void readWalkInput();
    void updateVertical();
    void rideSupport();

    // The kinematic body the capsule stood on after the last walk step, and its pose then.
    const btCollisionObject* support = nullptr;
    btTransform supportPose;
};

inline constexpr float kPlayerStepHeight = 0.35f;
inline constexpr const char* kBreakLog = "break";
// Info lines of a fall into a death zone, with the point returned to.
inline constexpr const char* kFellToCheckpointLog = "fell into a death zone: back to the checkpoint at {}";
inline constexpr const char* kFellToStartLog = "fell into a death zone: back to the start at {}";
