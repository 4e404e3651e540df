// A level volume of kind "DeathZone": the player touching it is sent back to
// the spawn point. The object is renamed "deathzone" and becomes a sensor.
#pragma once

#include "behaviours/UpdateModule.h"

class UpdateModulePlayerController;

class UpdateModuleDeathZone : public UpdateModule {
public:
    // No level parameters of its own; the volume is the object's collision shape,
    // which it needs (without one it warns once at start and does nothing).
    // playerController: the module of the object "player", given by the level loader.
    explicit UpdateModuleDeathZone(UpdateModulePlayerController* playerController);

    void start() override;
    void update() override {}
    void onCollisionEnter(GameObject* partner) override;

    UpdateModulePlayerController* playerController;
};
