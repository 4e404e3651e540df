#include "app/run/GhostRecorder.h"

#include "app/run/LevelTimer.h"
#include "behaviours/UpdateModulePlayerCamera.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "core/Logging.h"
#include "world/Physics.h"

void GhostRecorder::attach(const LevelTimer& levelTimer, const UpdateModulePlayerController& player) {
    timer = &levelTimer;
    controller = &player;
    // The longest run kept fits (720 kB): recording never allocates during play.
    recorded.reserve(kMostGhostPoses);
    Physics::getInstance().addStepListener(this);
}

void GhostRecorder::restart() {
    recorded.clear();
    overflowed = false;
}

GhostPose GhostRecorder::currentPose() const {
    GhostPose pose;
    pose.position = controller->position();
    if (const UpdateModulePlayerCamera* camera = controller->playerCamera) {
        pose.yaw = camera->yaw;
        pose.pitch = camera->pitch;
    }
    return pose;
}

void GhostRecorder::beforeWorldStep(float) {
    if (!timer || !timer->started() || timer->finished()) return;
    poseBefore = currentPose();
    secondsBefore = timer->seconds();
}

void GhostRecorder::afterWorldStep() {
    if (!timer || !timer->started() || overflowed) return;
    const double secondsAfter = timer->seconds();
    if (!(secondsAfter > secondsBefore)) return;  // a step the timer did not count (after the goal)
    if (recorded.empty()) recorded.push_back(poseBefore);
    const GhostPose poseAfter = currentPose();
    const double span = secondsAfter - secondsBefore;
    // A pose at every whole sixtieth the step went past; the tiny slack keeps a step that
    // ends a float's rounding short of one from putting that pose off by a whole step.
    for (double next = static_cast<double>(recorded.size()) / kGhostPosesPerSecond; next <= secondsAfter + 1e-7;
         next = static_cast<double>(recorded.size()) / kGhostPosesPerSecond) {
        if (recorded.size() >= kMostGhostPoses) {
            overflowed = true;
            recorded.clear();
            mainLogger().info("the run is longer than {} minutes: it is timed, but no ghost is kept of it",
                              kMostGhostPoses / kGhostPosesPerSecond / 60);
            return;
        }
        const double t = (next - secondsBefore) / span;
        recorded.push_back(mixPoses(poseBefore, poseAfter, static_cast<float>(t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t)));
    }
    poseBefore = poseAfter;
    secondsBefore = secondsAfter;
}
