#include "behaviours/UpdateModulePlayerLight.h"

#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePointlight.h"

UpdateModulePlayerLight::UpdateModulePlayerLight(UpdateModulePlayerController* playerController,
                                                 UpdateModulePointlight* light)
    : playerController(playerController), light(light) {}

void UpdateModulePlayerLight::update() {
    // The ghost object does not exist before the controller has started.
    if (!playerController->ghostObject) return;
    light->light.position = playerController->position();
}
