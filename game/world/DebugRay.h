// The cameras' debug aid: a left click casts a ray along the view and logs
// the closest object's name. Called from the free and the player camera.
#pragma once
#include <glm/glm.hpp>

class GameObject;

inline constexpr float kFreeCameraRayLength = 100.0f;
inline constexpr float kPlayerCameraRayLength = 1000.0f;

// Casts from eye to eye + front * length. excludePlayer looks through the
// player's capsule and ground sensor (player camera); otherwise every object
// counts (free camera). Logs the three-line report on "main" and returns the
// object that was named, or nullptr.
GameObject* castDebugRay(const glm::vec3& eye, const glm::vec3& front, float length, bool excludePlayer);

// The report lines, exactly as logged.
extern const char* const kRayTestHeaderLine;   // "RayTest" and 68 '+'
extern const char* const kRayTestClosestPrefix; // "closest: "
extern const char* const kRayTestFooterLine;    // 75 '-'
