// Camera constants, the projection, and the view-frustum culling test.
#pragma once
#include <glm/glm.hpp>

struct CameraConstants {
    float cameraFov = 1.0471976f;  // 60 degrees, vertical
    float cameraNear = 0.1f;
    float cameraFar = 350.0f;
    float cameraAspect = 16.0f / 9.0f;
    float nearHalfHeight = 0, farHalfHeight = 0, nearHalfWidth = 0, farHalfWidth = 0;
};
extern CameraConstants cameraConstants;

// Computes the constants for a w x h window and stores the projection in GameState.
void setupCamera(int width, int height);

struct FrustumPlane {
    glm::vec3 normal;
    glm::vec3 point;
    float distance;
};
// top, bottom, left, right, near, far; every normal points into the frustum
extern FrustumPlane frustumPlanes[6];

void updateFrustumPlanes(const glm::vec3& back, const glm::vec3& up, const glm::vec3& right, const glm::vec3& eye);
bool isInFrustum(const glm::vec3& center, float radius);
