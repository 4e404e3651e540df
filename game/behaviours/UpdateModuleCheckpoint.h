// A level volume of kind "Checkpoint": the player touching it makes the object's
// position the place that R, a death zone and the pad's respawn hold return the
// player to. Each checkpoint counts once, the first time it is touched, so a later
// one replaces an earlier one and walking back through an old one changes nothing.
// Its model shows that it is taken by shape and motion: it stands low and still
// until then, rises to its full height and keeps turning afterwards.
#pragma once
#include <glm/glm.hpp>

#include "behaviours/UpdateModule.h"

class UpdateModulePlayerController;

class UpdateModuleCheckpoint : public UpdateModule {
public:
    // No level parameters of its own. The volume is the object's collision shape ("boxShape"),
    // which becomes a sensor the player passes through (without one it warns once and does
    // nothing). The return point is the object's position ("pos" plus the level offset):
    // where the player's centre stands, 1.1 above the floor as at the start point.
    // playerController: the module of the object "player", given by the level loader.
    explicit UpdateModuleCheckpoint(UpdateModulePlayerController* playerController);

    void start() override;
    void update() override;
    void onCollisionEnter(GameObject* partner) override;
    // Low and still again, to be taken anew: the level is restarted as a fresh attempt.
    void standUntaken();

    UpdateModulePlayerController* playerController;
    bool taken = false;
    float takenSeconds = 0.0f;  // since it was taken: drives the rise and the turning

private:
    void pose();

    glm::mat4 restPose{1.0f};  // the object's pose from the level
    glm::vec3 restScale{1.0f};
};

// The kit's checkpoint model is 2.2 high and centred, so its foot is this far below the
// object's position (times its scale); the model is squashed down onto its foot.
inline constexpr float kCheckpointFootBelowCentre = 1.1f;
// Share of its full height an untaken checkpoint stands at.
inline constexpr float kCheckpointLoweredHeight = 0.45f;
inline constexpr float kCheckpointRiseSeconds = 0.6f;
inline constexpr float kCheckpointTurnDegreesPerSecond = 90.0f;
inline constexpr const char* kCheckpointTakenLog = "checkpoint {} taken: the player returns to {}";
