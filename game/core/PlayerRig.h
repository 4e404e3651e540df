// The objects every level shares: free camera, player with ground sensor and
// head camera, teleport ball with satellites, placeable platform, player light.
#pragma once
#include <vector>

class GameObject;

// The "player" object; its module is the UpdateModulePlayerController.
extern GameObject* playerObject;

// Builds the standard shaders and the rig objects, appends them to the list in
// the rig's order and returns the player plane, which the level run appends last.
GameObject* createPlayerRig(std::vector<GameObject*>& objects);
