// The function-key commands of a running level: render toggles, frame
// statistics, the game's info text and mute. The level run calls
// runKeyboardCommands once per frame, after drawing and before the swap.
#pragma once

#include "app/run/GameInfoDocument.h"  // kGameInfoFile, F1's file

// Acts on the first command key pressed this frame, in the order F1..F9, M; others wait for their own frame.
// levelPaused: the level is paused, and the music held with it: unmuting then leaves the
// music to the resume (resumeHeldMusic). True when a command acted.
bool runKeyboardCommands(bool levelPaused = false);
// On resuming the level: the music starts again if M unmuted it during the pause.
void resumeHeldMusic();

// The messages logged at info level on "main", one table for game and tests.
namespace keyboardMessages {
inline constexpr const char* kFpsOn = "print fps in console on";
inline constexpr const char* kFpsOff = "print fps in console off";
inline constexpr const char* kWireframeOn = "wireframe enabled";
inline constexpr const char* kWireframeOff = "wireframe disabled";
inline constexpr const char* kBilinear = "bilinear texture sampling enabled";
inline constexpr const char* kNearest = "nearest neighbor texture sampling enabled";
inline constexpr const char* kMipmap[3] = {"mipmap off", "mipmap nearest neighbor", "mipmap linear"};
inline constexpr const char* kNormalMapsOn = "normal maps enabled";
inline constexpr const char* kNormalMapsOff = "normal maps disabled";
inline constexpr const char* kSsao[3] = {"ssao enabled", "ssao disabled", "ssao only"};
inline constexpr const char* kCullingOn = "View frustum-culling on";
inline constexpr const char* kCullingOff = "View frustum-culling off";
inline constexpr const char* kBlendingOn = "Blending on";
inline constexpr const char* kBlendingOff = "Blending off";
inline constexpr const char* kMuted = "sound muted";
inline constexpr const char* kUnmuted = "sound unmuted";
}  // namespace keyboardMessages
