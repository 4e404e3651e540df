// The placeable platform, object "playerplane": Space in mid-air puts it right
// under the player, once per touch of real ground; back on real ground it is
// parked away again. Made by the player rig; the level run appends it last.
#pragma once
#include <cstdint>

#include "behaviours/UpdateModule.h"

class btRigidBody;
class UpdateModulePlayerController;

class UpdateModulePlane : public UpdateModule {
public:
    // dropDepth: how far below the player's centre the plane is put, in units (1.1 in
    // the rig: the top of the 0.2-thick box meets the capsule's bottom 1.0 below the centre).
    // The owner needs a rigid body (the rig gives it a box of half extents (1.15, 0.1, 1.15)).
    UpdateModulePlane(float dropDepth, UpdateModulePlayerController* playerController);

    // Pins the body (no force moves or turns it) and sends it far away.
    void start() override;
    void update() override;

    btRigidBody* body = nullptr;
    float dropDepth;
    UpdateModulePlayerController* playerController;
    uint32_t placedFrame = 0;  // frame of the last placement
    bool parked = true;

private:
    void place();
    void park();
    void moveBodyTo(float x, float y, float z);
};
