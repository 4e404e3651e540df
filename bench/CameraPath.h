// The fixed camera path of a benchmark run: the first half of the frames turns
// once around at the player's eye above the spawn point, the second half walks
// from there towards the goal, looking ahead. Every run of a level sees the same
// pictures. Used by the frame benchmark instead of the mouse-driven player camera.
#pragma once
#include <glm/glm.hpp>

struct CameraPose {
    glm::vec3 eye;
    glm::vec3 front;  // unit, horizontal or slightly down
};

class CameraPath {
public:
    // eyeHeight: above the spawn point (the player camera sits 0.55 over the capsule centre).
    CameraPath(const glm::vec3& spawn, const glm::vec3& goal, int frames, float eyeHeight = 0.55f);

    CameraPose poseAt(int frame) const;

    // Writes GameState.view and the culling planes for the pose, as a camera behaviour does.
    static void apply(const CameraPose& pose);

private:
    glm::vec3 start;
    glm::vec3 target;
    int frames;
};
