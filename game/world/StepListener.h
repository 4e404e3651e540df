// Work that belongs to each world step rather than to the frame. A frame longer
// than 1/60 s is stepped several times (Physics::stepsFor); a behaviour that poses a
// kinematic body or reads a step's contacts registers here with Physics::addStepListener.
#pragma once

class StepListener {
public:
    virtual ~StepListener() = default;
    // Before each step. frameFraction: how much of the frame's time has passed when the
    // step ends, (i + 1) / steps; exactly 1 for the frame's last step.
    virtual void beforeWorldStep(float frameFraction) {}
    // Inside each step, after Bullet has read the kinematic poses and derived their speeds,
    // before it solves the contacts. Bullet's speed of a slowly turning body is coarse
    // (a float angle from a quaternion: 20 % off for a 15 degree/s turn in a 1/300 s
    // step); a body whose motion is known gets its exact speed here.
    virtual void atWorldStepStart() {}
    // After each step, once its contacts have been reported.
    virtual void afterWorldStep() {}
};
