// Records the run being played as a ghost: the player's pose at every sixtieth of a
// second of the level's time, from the timer's start (the first move) to the step in
// which the ball hits the goal. It listens to the world's steps after the level timer, so
// it reads the time each step brought; a pose between two steps is interpolated, which
// makes the recording the same at every frame rate. TimeTrial owns one.
#pragma once
#include <vector>

#include "core/GhostRun.h"
#include "world/StepListener.h"

class LevelTimer;
class UpdateModulePlayerController;

class GhostRecorder : public StepListener {
public:
    // Registers with the physics world (after the timer has).
    void attach(const LevelTimer& levelTimer, const UpdateModulePlayerController& player);
    // A fresh attempt: nothing recorded.
    void restart();

    void beforeWorldStep(float frameFraction) override;
    void afterWorldStep() override;

    const std::vector<GhostPose>& poses() const { return recorded; }
    // The run went on past the longest ghost kept: it is timed as usual but leaves no ghost.
    bool tooLong() const { return overflowed; }
    // The pose the player has now.
    GhostPose currentPose() const;

private:
    const LevelTimer* timer = nullptr;
    const UpdateModulePlayerController* controller = nullptr;
    std::vector<GhostPose> recorded;
    GhostPose poseBefore;       // at the start of the step under way
    double secondsBefore = 0.0; // the level's time then
    bool overflowed = false;
};
