/*
 * Turns a throw into the aiming mark's world point and then its window pixel. firstHitOfFlight
 * walks the parabola in straight segments handed to a caller-supplied cast, and
 * flightPointAtDistance solves it against a plane across the view. aimPoint chooses between them,
 * and AimPointCache reuses its last result while nothing moved. projectToWindow and placeAimMark
 * map the point to a pixel or flag it out of sight.
 */
#include "app/screens/AimMark.h"

#include <cmath>

std::optional<glm::vec3> firstHitOfFlight(const ThrowFlight& flight, const SegmentCast& cast) {
    glm::vec3 previous = flight.at(0.0f);
    // ceil(4 / (1/30)) gives 120 segments, handed to the cast in flight order; the first hit ends
    // the walk.
    const int steps = static_cast<int>(std::ceil(kAimFlightTime / kAimFlightStep));
    for (int i = 1; i <= steps; ++i) {
        const glm::vec3 next = flight.at(static_cast<float>(i) * kAimFlightStep);
        if (const auto hit = cast(previous, next)) return hit;
        previous = next;
    }
    return std::nullopt;
}

std::optional<glm::vec3> flightPointAtDistance(const ThrowFlight& flight, const glm::vec3& eye, const glm::vec3& front,
                                               float distance) {
    // (start + v t + g t^2 / 2 - eye) . front = distance, solved for the smallest t >= 0
    // on the rising side, or the later root when the flight comes back down to it.
    const float a = 0.5f * glm::dot(flight.gravity, front);
    const float b = glm::dot(flight.velocity, front);
    const float c = glm::dot(flight.start - eye, front) - distance;
    // With gravity across the view (a = 0) the equation is linear. For front (0,0,-1), velocity
    // (0,0,-10), the hand 0.5 ahead of the eye and distance 12: b = 10, c = 0.5 - 12 = -11.5, so t
    // = 1.15 s.
    float t = -1.0f;
    if (std::fabs(a) < 1e-6f) {
        if (std::fabs(b) > 1e-6f) t = -c / b;
    } else {
        const float discriminant = b * b - 4.0f * a * c;
        if (discriminant < 0.0f) return std::nullopt;
        const float root = std::sqrt(discriminant);
        const float t1 = (-b - root) / (2.0f * a), t2 = (-b + root) / (2.0f * a);
        const float early = std::fmin(t1, t2), late = std::fmax(t1, t2);
        t = early >= 0.0f ? early : late;
    }
    // Also catches a flight that never moves along front (t left at -1), two negative roots and a
    // NaN.
    if (!(t >= 0.0f)) return std::nullopt;
    return flight.at(t);
}

std::optional<glm::vec3> aimPoint(AimPlacement placement, const ThrowFlight& flight, const glm::vec3& eye,
                                  const glm::vec3& front, const SegmentCast& cast) {
    switch (placement) {
    case AimPlacement::FlightHit:
        if (const auto hit = firstHitOfFlight(flight, cast)) return hit;
        break;
    case AimPlacement::ViewCentreDistance:
        if (const auto hit = cast(eye, eye + front * 1000.0f))
            return flightPointAtDistance(flight, eye, front, glm::dot(*hit - eye, front));
        break;
    case AimPlacement::TypicalDistance:
        break;
    }
    // Every placement whose point is missing ends here, at kTypicalThrowDistance along the view.
    return flightPointAtDistance(flight, eye, front, kTypicalThrowDistance);
}

namespace {
// Closer than this (units, and units of a unit vector) counts as not moved: a player
// at rest still differs by float noise from one world step to the next.
constexpr float kStill = 1e-4f;

bool near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kStill)));
}
}  // namespace

std::optional<glm::vec3> AimPointCache::point(const ThrowFlight& flight, const glm::vec3& eye, const glm::vec3& front,
                                              bool fullStrength, const SegmentCast& cast) {
    const bool same = valid && near(flight.start, lastFlight.start) && near(flight.velocity, lastFlight.velocity) &&
                      near(flight.gravity, lastFlight.gravity) && near(eye, lastEye) && near(front, lastFront);
    // At full strength the flight is swept on every call, even when nothing moved; sweeps counts
    // each sweep, so a caller can tell a fresh result from a reused one.
    if (same && !fullStrength) return lastPoint;
    ++sweeps;
    lastPoint = aimPoint(AimPlacement::FlightHit, flight, eye, front, cast);
    lastFlight = flight;
    lastEye = eye;
    lastFront = front;
    valid = true;
    return lastPoint;
}

std::optional<glm::vec2> projectToWindow(const glm::vec3& point, const glm::mat4& view, const glm::mat4& projection,
                                         int width, int height) {
    const glm::vec4 clip = projection * view * glm::vec4(point, 1.0f);
    // A w at or near zero means the point lies on or behind the eye plane, where dividing by w
    // would flip or blow up the pixel.
    if (clip.w <= 1e-4f) return std::nullopt;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Device coordinates -1..1 map to 0..width and, flipped, to height..0: ndc (0, 0) lands at the
    // window's centre and ndc y = 1 on the top row.
    return glm::vec2((ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - ndc.y * 0.5f) * static_cast<float>(height));
}

AimMarkPlace placeAimMark(const std::optional<glm::vec3>& point, const glm::mat4& view, const glm::mat4& projection,
                          int width, int height) {
    AimMarkPlace place;
    const auto pixel = point ? projectToWindow(*point, view, projection, width, height) : std::nullopt;
    // Edges count as inside; a missing point, one behind the eye or a pixel past any edge all give
    // outOfSight.
    if (pixel && pixel->x >= 0.0f && pixel->y >= 0.0f && pixel->x <= static_cast<float>(width) &&
        pixel->y <= static_cast<float>(height))
        place.pixel = pixel;
    else
        place.outOfSight = true;
    return place;
}
