// What the screen tells the player about their play, besides the title and the goal:
// the level's hints (filled in for the device used last) and a word after a fall into
// a death zone. The level run starts them after loading the level and feeds them every
// frame of play; the finishing passes draw them.
#pragma once

class ScreenOverlay;
class UpdateModulePlayerController;

inline constexpr const char* kFellToCheckpointText = "You fell \u2014 back to the checkpoint";
inline constexpr const char* kFellToStartText = "You fell \u2014 back to the start";
// Seconds the fall message stays, and how long of that it takes to fade out.
inline constexpr float kFallMessageSeconds = 2.0f;
inline constexpr float kFallMessageFadeSeconds = 0.5f;

// The loaded level's hints; nothing done, nothing shown.
void startPlayerNotices();
// One frame of play (not while paused), after the physics step: where the player is,
// what they did, whether a death zone sent them back.
void updatePlayerNotices(const UpdateModulePlayerController& player, float seconds);
// The hint and the fall message as they are now. `levelOver`: the goal was hit, the
// hints have nothing more to say.
void drawPlayerNotices(ScreenOverlay& overlay, bool levelOver);
