// Names of the player rig's objects that behaviours look for in contacts.
#pragma once

inline constexpr const char* kPlayerName = "player";
inline constexpr const char* kBallName = "teleportsphere";
inline constexpr const char* kPlaneName = "playerplane";
inline constexpr const char* kDeathZoneName = "deathzone";
