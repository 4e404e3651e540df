// The goal of a level, kind "Tessarite": hops every 2.5 s; once the player's
// ball has hit it, the next hop 3.0 s later ends the level and the next one
// is played. A hit is an overlapping contact reported by the physics step, or
// a contact that pushed the ball off before the two overlapped (looked for after
// every world step: a glancing hit can be over before a long frame ends).
#pragma once

#include "behaviours/UpdateModule.h"
#include "world/StepListener.h"

class btRigidBody;

class UpdateModuleTessarite : public UpdateModule, public StepListener {
public:
    // No level parameters. Needs the object's collision shape (without one it
    // warns once at start and does nothing); the hops show only with a "mass" above 0.
    UpdateModuleTessarite() = default;

    void start() override;
    void update() override;
    void onCollisionEnter(GameObject* partner) override;
    // Finds the ball pushed off by the goal in the step just taken.
    void afterWorldStep() override;

    btRigidBody* body = nullptr;
    float hopInterval = 2.5f;  // seconds between hops
    float hopTimer = 0.0f;     // seconds since the last hop
    bool reached = false;      // the ball has touched the goal
};

inline constexpr float kGoalReachedHopInterval = 3.0f;  // seconds from the ball's hit to the end of the level
