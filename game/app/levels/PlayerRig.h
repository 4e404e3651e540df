// The objects every level shares: free camera, player with ground sensor and
// head camera, teleport ball with satellites, placeable platform, player light.
#pragma once
#include <vector>

class GameObject;
class UpdateModulePlayerController;

// The "player" object; its module is the UpdateModulePlayerController.
extern GameObject* playerObject;

// The teleport ball's collision radius; its model is a unit sphere drawn at this scale.
inline constexpr float kBallRadius = 0.25f;

// What the level run needs of the rig it built.
struct PlayerRig {
    GameObject* player = nullptr;                        // playerObject
    UpdateModulePlayerController* controller = nullptr;  // the player's module
    GameObject* plane = nullptr;                         // appended last, after the level
};

// Builds the standard shaders and the rig objects and appends them to the list in
// the rig's order, all but the player plane.
PlayerRig createPlayerRig(std::vector<GameObject*>& objects);
