// The level the CPU benchmarks run on. The game builds one level per process;
// the benchmarks move between levels by tearing the physics world down and
// building rig and level again (models stay cached, as they would). Used by the
// physics, behaviour and level-load benchmarks.
#pragma once
#include <string>

// Shipped levels are 1..4; generated ones are named by objects and lights.
void enterShippedLevel(int number);
void enterGeneratedLevel(int objects, int lights);

// One frame's logic pieces, in the level run's order.
void runBehaviours();
void runPhysicsStep();  // the walk step and Physics::update, with a 1/60 s frame
