// Object "playerlight": keeps a point light at the player's position.
#pragma once

#include "behaviours/UpdateModule.h"

class UpdateModulePlayerController;
class UpdateModulePointlight;

class UpdateModulePlayerLight : public UpdateModule {
public:
    // No level parameters. playerController: the player's module; light: the
    // point-light module whose record follows the player (the rig's object "light").
    UpdateModulePlayerLight(UpdateModulePlayerController* playerController, UpdateModulePointlight* light);

    void start() override {}
    void update() override;

    UpdateModulePlayerController* playerController;
    UpdateModulePointlight* light;
};
