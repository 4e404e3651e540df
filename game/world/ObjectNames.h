// Names of the game objects the code itself creates or looks for. Contacts, the
// ground sensor, the goal, the death zone and the debug ray tell these objects
// apart by name only, so each name is written here and nowhere else.
#pragma once

// The player rig, in the order it is built.
inline constexpr const char* kFreeCameraName = "camera";
inline constexpr const char* kGroundCheckName = "playergroundcheck";
inline constexpr const char* kPlayerCameraName = "playercamera";
inline constexpr const char* kPlayerName = "player";
inline constexpr const char* kBallName = "teleportsphere";
// All five satellites share it, so contact bookkeeping counts them as one partner.
inline constexpr const char* kSatelliteName = "teleportshpereSat";
inline constexpr const char* kPlaneName = "playerplane";
inline constexpr const char* kPlayerLightName = "playerlight";
inline constexpr const char* kRigLightName = "light";

// What a level's death zone is renamed to when it starts, whatever the level called it.
inline constexpr const char* kDeathZoneName = "deathzone";
