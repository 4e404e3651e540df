// Forgiving jumps for the player controller: a jump pressed a moment after walking off an
// edge still leaves from the ground, and one pressed a moment before landing (when the
// platform cannot be placed) is kept and taken on landing. Both windows are game time in
// seconds, so every frame rate gets the same grace.
#pragma once

class JumpGrace {
public:
    static constexpr float kWindow = 0.1f;  // seconds

    // Once per frame, before the jump is decided. grounded: the sensor reports ground;
    // rising: the player is in the rising part of a jump (the sensor still touches the
    // ground for its first frames, which must not count as standing).
    void advance(float deltaTime, bool grounded, bool rising);
    // Airborne after walking off (not jumping off) ground no longer than the window ago.
    bool offEdgeJumpAllowed() const;
    // Every take-off: no edge jump until the ground is touched again.
    void tookOff();
    // A press in mid-air that neither a jump nor the platform took.
    void keepPress();
    // On the ground with a press kept no longer than the window ago; the press is used up.
    bool takeKeptPress();
    // The player was put somewhere (respawn, teleport): nothing carries over.
    void reset();

private:
    static constexpr float kNever = 1.0e6f;

    // Ages count whole frames between two events (a press lands somewhere inside its frame),
    // so a frame's own time joins them at the next advance.
    float previousDelta = 0.0f;
    bool grounded = false;
    bool jumpedSinceGround = true;  // also before the first touch of ground: a spawn in the air
    float airTime = kNever;         // seconds between the last frame on the ground and this one
    bool pressKept = false;
    bool pressFresh = false;        // kept in the frame that just ran: no gap yet
    float pressAge = 0.0f;          // seconds between the press's frame and this one
};
