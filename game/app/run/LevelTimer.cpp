/*
 * Adds up the physics world's step times from the player's first move until a step in which a goal
 * reports reached, hearing of each step as a physics step listener.
 */
#include "app/run/LevelTimer.h"

#include <cmath>
#include <utility>

#include "behaviours/UpdateModuleTessarite.h"
#include "world/Physics.h"

void LevelTimer::attach(std::vector<const UpdateModuleTessarite*> levelGoals) {
    goals = std::move(levelGoals);
    Physics::getInstance().addStepListener(this);
}

void LevelTimer::beforeFrame(bool playerMoves) {
    if (!isStarted && !isFinished && playerMoves) isStarted = true;
}

void LevelTimer::restart() {
    counted = 0.0;
    steps = 0;
    isStarted = false;
    isFinished = false;
    isAssisted = false;
}

void LevelTimer::afterWorldStep() {
    if (!isStarted || isFinished) return;
    counted += Physics::getInstance().lastStepTime;
    // The step in which a goal is reached is still counted.
    ++steps;
    for (const UpdateModuleTessarite* goal : goals)
        if (goal->reached) isFinished = true;
}

int64_t LevelTimer::sixtieths() const {
    // Example: 12.345 seconds is 740.7 sixtieths, which rounds to 741.
    return static_cast<int64_t>(std::llround(counted * 60.0));
}
