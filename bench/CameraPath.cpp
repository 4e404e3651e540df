/*
 * Computes the benchmark camera's pose from the frame number, spawn and goal alone, so a frame
 * number always gives the same pose, and writes that pose into the game's view matrix and culling
 * planes.
 */
#include "CameraPath.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "core/Frustum.h"
#include "core/GameState.h"

namespace {
const glm::vec3 kWorldUp(0.0f, 1.0f, 0.0f);
constexpr float kTwoPi = 6.2831853f;
// Levels start looking along -z.
const glm::vec3 kSpawnFront(0.0f, 0.0f, -1.0f);
}  // namespace

CameraPath::CameraPath(const glm::vec3& spawn, const glm::vec3& goal, int frames, float eyeHeight)
    : start(spawn + glm::vec3(0.0f, eyeHeight, 0.0f)), target(goal), frames(std::max(frames, 2)) {}

CameraPose CameraPath::poseAt(int frame) const {
    const int half = frames / 2;
    if (frame < half) {
        // Frame 0 looks along -z; with half = 60, frame 15 is a quarter turn, front (-1, 0, 0).
        const float angle = kTwoPi * static_cast<float>(frame) / static_cast<float>(half);
        const glm::vec3 front(-std::sin(angle), 0.0f, -std::cos(angle));
        return {start, front};
    }
    // t runs from 0 at frame half to just below 1 at the last frame, so the eye ends short of 0.8
    // of the way.
    const float t = static_cast<float>(frame - half) / static_cast<float>(frames - half);
    // Stop short of the goal so that it stays in view.
    const glm::vec3 eye = start + (target - start) * (0.8f * t);
    glm::vec3 ahead = target - eye;
    ahead.y = std::min(ahead.y, 0.0f);  // never look up into the empty sky
    const float length = glm::length(ahead);
    return {eye, length > 1e-3f ? ahead / length : kSpawnFront};
}

void CameraPath::apply(const CameraPose& pose) {
    const glm::vec3 right = glm::normalize(glm::cross(pose.front, kWorldUp));
    const glm::vec3 up = glm::normalize(glm::cross(right, pose.front));
    GameState::getInstance().view = glm::lookAt(pose.eye, pose.eye + pose.front, up);
    // The negated front is passed: the direction the camera's z axis points in lookAt's view
    // space.
    updateFrustumPlanes(-pose.front, up, right, pose.eye);
}
