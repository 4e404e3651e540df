// Where a throw would go, for the aiming mark. The ball leaves the hand (right of
// and below the eye) along the view and falls, so it does not land where the
// view centre points; the mark shows the point it would really reach.
#pragma once
#include <functional>
#include <optional>
#include <glm/glm.hpp>

// How far a thrown ball is followed, and in which steps (seconds).
inline constexpr float kAimFlightTime = 4.0f;
inline constexpr float kAimFlightStep = 1.0f / 30.0f;
// The typical throwing distance along the view (world units): where the mark sits
// when the flight meets nothing, and the fixed placement's distance.
inline constexpr float kTypicalThrowDistance = 12.0f;

struct ThrowFlight {
    glm::vec3 start{0.0f};     // where the ball leaves the hand
    glm::vec3 velocity{0.0f};  // launch velocity
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    glm::vec3 at(float t) const { return start + velocity * t + 0.5f * gravity * t * t; }
};

// The closest hit on the segment from `from` to `to`, if any.
using SegmentCast = std::function<std::optional<glm::vec3>(const glm::vec3& from, const glm::vec3& to)>;

// The first point where the flight meets something, followed for kAimFlightTime.
std::optional<glm::vec3> firstHitOfFlight(const ThrowFlight& flight, const SegmentCast& cast);

// The point of the flight whose distance along `front` from `eye` is `distance`
// (on its way down when the flight reaches that distance twice); none when it never does.
std::optional<glm::vec3> flightPointAtDistance(const ThrowFlight& flight, const glm::vec3& eye, const glm::vec3& front,
                                               float distance);

// The ways of placing the mark that were compared on the shipped levels.
enum class AimPlacement {
    FlightHit,           // where the flight first meets something (the game's choice)
    ViewCentreDistance,  // the flight at the distance of what lies under the view centre
    TypicalDistance,     // the flight at kTypicalThrowDistance
};

// The mark's world point for a placement; `viewHitDistance` is the distance of what lies
// under the view centre (FlightHit and a missing hit fall back to the typical distance).
std::optional<glm::vec3> aimPoint(AimPlacement placement, const ThrowFlight& flight, const glm::vec3& eye,
                                  const glm::vec3& front, const SegmentCast& cast);

// The mark's point from frame to frame. A throw is followed by up to 120 sphere sweeps,
// worth doing every frame only while the ball is in the hand (the mark at full
// strength). The faint mark of a ball out of the hand is swept again only when the
// flight has changed, that is when the view or the player moved.
class AimPointCache {
public:
    std::optional<glm::vec3> point(const ThrowFlight& flight, const glm::vec3& eye, const glm::vec3& front,
                                   bool fullStrength, const SegmentCast& cast);
    int sweeps = 0;  // flights followed so far

private:
    bool valid = false;
    ThrowFlight lastFlight;
    glm::vec3 lastEye{0.0f};
    glm::vec3 lastFront{0.0f};
    std::optional<glm::vec3> lastPoint;
};

// The window pixel (y down) of a world point, none when it lies behind the eye.
std::optional<glm::vec2> projectToWindow(const glm::vec3& point, const glm::mat4& view, const glm::mat4& projection,
                                         int width, int height);

// Where the mark goes in a window of width x height: the pixel of the throw's point, or
// none when the ball would land where the picture does not reach (aiming high, the landing
// point lies below the picture's bottom edge; steeper still, it comes down beyond reach of
// the sweep). Then the player is told so in words instead of seeing no mark at all.
struct AimMarkPlace {
    std::optional<glm::vec2> pixel;
    bool outOfSight = false;
};
AimMarkPlace placeAimMark(const std::optional<glm::vec3>& point, const glm::mat4& view, const glm::mat4& projection,
                          int width, int height);
inline constexpr const char* kAimOutOfSightText = "The ball would land out of sight";
