// The level's time: the world time its steps stood for, from the first step in which
// the player moves (walks, jumps, grabs or throws, once the player can act at all) to
// the step in which the ball hits the goal. Counting the world's steps, not the clock,
// makes the same route the same time at every frame rate; a pause, the start-up wait
// and the loading take no steps and so add nothing. The level run owns one, feeds it
// the player's actions before each frame's world step, and reads it for the screens.
#pragma once
#include <cstdint>
#include <vector>

#include "world/StepListener.h"

class UpdateModuleTessarite;

class LevelTimer : public StepListener {
public:
    // Registers with the physics world; goals: the level's goals, whose hit stops the
    // timer (registered after them, it hears of a hit in the step that made it).
    void attach(std::vector<const UpdateModuleTessarite*> levelGoals);

    // Before the frame's world step: the timer starts when the player moves for the first time.
    void beforeFrame(bool playerMoves);
    // A fresh attempt: nothing counted, waiting for the player's first move again.
    void restart();
    // A run with an assist that makes the level easier: shown, never kept as a best.
    void markAssisted() { isAssisted = true; }

    void afterWorldStep() override;

    bool started() const { return isStarted; }
    bool finished() const { return isFinished; }
    bool assisted() const { return isAssisted; }
    double seconds() const { return counted; }
    // The time in world steps of 1/60 s, rounded.
    int64_t sixtieths() const;
    // Steps counted since the timer started (the ghost records one pose per step).
    uint32_t stepsCounted() const { return steps; }

private:
    std::vector<const UpdateModuleTessarite*> goals;
    double counted = 0.0;
    uint32_t steps = 0;
    bool isStarted = false;
    bool isFinished = false;
    bool isAssisted = false;
};
