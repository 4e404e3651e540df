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

// The picture the levels are made for: 16:9 with cameraFov from top to bottom. A wider window
// shows more at the sides; a narrower one (16:10 handhelds, 4:3) keeps that picture's whole
// width and shows more above and below. Nothing is cropped or stretched.
inline constexpr float kPictureAspect = 16.0f / 9.0f;
// The vertical field of view (radians) of a window of this width / height.
float verticalFovFor(float aspect);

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
