// Start-up of a level run for the benchmarks, the way the game's level run does it
// (render targets, player rig, level, behaviours) but without music, plus what the
// camera path needs to know about the level. Used by the frame and CPU benchmarks.
#pragma once
#include <string>
#include <glm/glm.hpp>

class UpdateModulePlayerController;

// The game's own set-up for shipped level `number` (1..4), sound muted.
void setUpShippedLevel(int number);
// Milliseconds of the set-up steps, for the start-up breakdown (each ends with glFinish).
struct SetupTimes {
    double camera = 0, physics = 0, renderTargets = 0, playerRig = 0, level = 0, start = 0;
};

// The same steps for any level file (the generated ones), timed.
SetupTimes setUpLevelFile(const std::string& path);

// Where the player starts and where the goal stands (the start plus 30 units
// along -z when the level has no goal).
glm::vec3 spawnPoint();
// The player's controller of the level set up last.
UpdateModulePlayerController& benchPlayer();
glm::vec3 goalPoint();
