/*
 * Keeps the camera's constants and six culling planes in globals. setupCamera, called with the
 * window size, derives the aspect, the half extents of the near and far rectangles, and the
 * projection. updateFrustumPlanes then uses those extents with each camera pose to rebuild the
 * planes, and isInFrustum tests spheres against the latest planes.
 */
#include "core/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "core/GameState.h"

CameraConstants cameraConstants;
FrustumPlane frustumPlanes[6];

namespace {
enum PlaneIndex { kTop, kBottom, kLeft, kRight, kNear, kFar };

// Quarter turn of the identity about the axis, as glm::rotate builds it (the angle is the float nearest pi/2).
constexpr float kQuarterTurn = 1.5707964f;

glm::vec3 sideNormal(float angle, const glm::vec3& axis, const glm::vec3& edge) {
    // A direction (w = 0) turned a quarter turn about the axis changes an edge running from near
    // to far into the normal of that side's plane.
    const glm::vec4 turned = glm::rotate(glm::mat4(1.0f), angle, axis) * glm::vec4(edge, 0.0f);
    return glm::vec3(glm::normalize(turned));
}

void setPlane(PlaneIndex index, const glm::vec3& normal, const glm::vec3& point) {
    // The stored distance lets a point be tested with one dot product: for a unit normal,
    // dot(normal, p) - distance is its signed distance from the plane.
    frustumPlanes[index] = FrustumPlane{normal, point, glm::dot(normal, point)};
}
}  // namespace

float verticalFovFor(float aspect) {
    const float fov = cameraConstants.cameraFov;
    if (!(aspect > 0.0f) || aspect >= kPictureAspect) return fov;
    // When the window is narrower than kPictureAspect, the vertical angle widens so the horizontal
    // angle stays that of kPictureAspect; at half that aspect, the tangent of the half-angle
    // doubles.
    return 2.0f * std::atan(std::tan(fov / 2.0f) * kPictureAspect / aspect);
}

void setupCamera(int width, int height) {
    CameraConstants& c = cameraConstants;
    c.cameraAspect = static_cast<float>(width) / static_cast<float>(height);
    const float t = std::tan(verticalFovFor(c.cameraAspect) / 2.0f);
    c.nearHalfHeight = t * c.cameraNear;
    c.farHalfHeight = t * c.cameraFar;
    c.nearHalfWidth = c.nearHalfHeight * c.cameraAspect;
    c.farHalfWidth = c.farHalfHeight * c.cameraAspect;
    GameState::getInstance().projection =
        glm::perspective(verticalFovFor(c.cameraAspect), c.cameraAspect, c.cameraNear, c.cameraFar);
}

void updateFrustumPlanes(const glm::vec3& back, const glm::vec3& up, const glm::vec3& right, const glm::vec3& eye) {
    const CameraConstants& c = cameraConstants;
    // The camera looks along -back, so the near and far centres lie ahead of the eye.
    const glm::vec3 nearCentre = eye - back * c.cameraNear;
    const glm::vec3 farCentre = eye - back * c.cameraFar;

    glm::vec3 point = nearCentre + up * c.nearHalfHeight;
    setPlane(kTop, sideNormal(-kQuarterTurn, right, (farCentre + up * c.farHalfHeight) - point), point);

    point = nearCentre - up * c.nearHalfHeight;
    setPlane(kBottom, sideNormal(kQuarterTurn, right, (farCentre - up * c.farHalfHeight) - point), point);

    point = nearCentre - right * c.nearHalfWidth;
    setPlane(kLeft, sideNormal(-kQuarterTurn, up, (farCentre - right * c.farHalfWidth) - point), point);

    point = nearCentre + right * c.nearHalfWidth;
    setPlane(kRight, sideNormal(kQuarterTurn, up, (farCentre + right * c.farHalfWidth) - point), point);

    // The near and far normals point inward, toward the space between the two planes.
    setPlane(kNear, -back, nearCentre);
    setPlane(kFar, back, farCentre);
}

bool isInFrustum(const glm::vec3& center, float radius) {
    for (const FrustumPlane& plane : frustumPlanes) {
        // A sphere is dropped only when it lies wholly behind one plane; a sphere near a corner,
        // outside two planes, can still pass.
        if (glm::dot(plane.normal, center) - plane.distance < -radius) return false;
    }
    return true;
}
