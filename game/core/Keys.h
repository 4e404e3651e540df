// Every key and mouse button the game reacts to, named once by what it does.
// Whoever reacts to a key (the exit check, the command step, the physics step, the
// texture filters, the behaviours) indexes Input's flags with these names. kKeyNames
// gives each the name the player reads in the README and gameinfo.txt; the test
// suite checks that both documents name every one of them.
#pragma once
#ifndef GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_NONE  // only the key codes here; the GL header comes from GLEW where drawing needs it
#endif
#include <GLFW/glfw3.h>

namespace keys {

// Ending the run, checked right after the event poll (checkExitKeys).
inline constexpr int kQuit = GLFW_KEY_ESCAPE;
inline constexpr int kFirstLevel = GLFW_KEY_1;  // the digit keys 1..9 play that level
inline constexpr int kLastLevel = GLFW_KEY_9;

// The command step after drawing (runKeyboardCommands), in its priority order.
inline constexpr int kShowGameInfo = GLFW_KEY_F1;
inline constexpr int kFrameStatistics = GLFW_KEY_F2;
inline constexpr int kWireframe = GLFW_KEY_F3;
inline constexpr int kTextureFiltering = GLFW_KEY_F4;  // also re-applies filters while held (Mesh::draw)
inline constexpr int kMipmaps = GLFW_KEY_F5;           // likewise
inline constexpr int kNormalMaps = GLFW_KEY_F6;
inline constexpr int kAmbientOcclusion = GLFW_KEY_F7;
inline constexpr int kFrustumCulling = GLFW_KEY_F8;
inline constexpr int kBlending = GLFW_KEY_F9;
inline constexpr int kMute = GLFW_KEY_M;

// Pausing (PauseMenu): P, and with Alt held Enter switches borderless full screen.
inline constexpr int kPause = GLFW_KEY_P;
inline constexpr int kFullScreenToggle = GLFW_KEY_ENTER;

// The physics step.
inline constexpr int kPhysicsDebugLines = GLFW_KEY_F11;

// The player (controller, plane, ball).
inline constexpr int kWalkForward = GLFW_KEY_W;
inline constexpr int kWalkLeft = GLFW_KEY_A;
inline constexpr int kWalkBack = GLFW_KEY_S;
inline constexpr int kWalkRight = GLFW_KEY_D;
inline constexpr int kJump = GLFW_KEY_SPACE;  // in mid-air: place the platform
inline constexpr int kRespawn = GLFW_KEY_R;
inline constexpr int kBreakMarker = GLFW_KEY_X;  // writes "break" to the log, to find a moment in it
inline constexpr int kGrabBall = GLFW_MOUSE_BUTTON_RIGHT;
inline constexpr int kThrowBall = GLFW_MOUSE_BUTTON_LEFT;  // again: teleport to the ball

// The cameras. The free camera moves with the walk keys.
inline constexpr int kFreeCamera = GLFW_KEY_F10;
inline constexpr int kFlyUp = GLFW_KEY_E;
inline constexpr int kFlyDown = GLFW_KEY_Q;
inline constexpr int kFlyFaster = GLFW_KEY_LEFT_SHIFT;
inline constexpr int kDebugRay = GLFW_MOUSE_BUTTON_LEFT;  // casts the debug ray where the camera looks

struct KeyName {
    int code;
    const char* name;
};

// What the player reads for each key above (the digits as their first and last).
inline constexpr KeyName kKeyNames[] = {
    {kQuit, "Escape"},
    {kFirstLevel, "1"},
    {kLastLevel, "9"},
    {kShowGameInfo, "F1"},
    {kFrameStatistics, "F2"},
    {kWireframe, "F3"},
    {kTextureFiltering, "F4"},
    {kMipmaps, "F5"},
    {kNormalMaps, "F6"},
    {kAmbientOcclusion, "F7"},
    {kFrustumCulling, "F8"},
    {kBlending, "F9"},
    {kMute, "M"},
    {kPause, "P"},
    {kFullScreenToggle, "Enter"},  // with Alt
    {kPhysicsDebugLines, "F11"},
    {kWalkForward, "W"},
    {kWalkLeft, "A"},
    {kWalkBack, "S"},
    {kWalkRight, "D"},
    {kJump, "Space"},
    {kRespawn, "R"},
    {kBreakMarker, "X"},
    {kGrabBall, "Right mouse"},
    {kThrowBall, "Left mouse"},
    {kFreeCamera, "F10"},
    {kFlyUp, "E"},
    {kFlyDown, "Q"},
    {kFlyFaster, "Left Shift"},
};

}  // namespace keys
