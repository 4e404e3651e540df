// The pause screen and the settings screen over the paused level, and what pauses it:
// P, losing the window's focus (its callback, and a poll of the focus attribute, as
// the callback is not always sent when full screen is left), the pause screen's own
// items. Both screens are menu lists (MenuList.h); the settings screen's rows are
// settingsMenuItems(). Changed settings apply at once where they can (LiveSettings)
// and go into the player's own file (PlayerSettings), only the keys changed.
#pragma once
#include <string>
#include <vector>

#include "app/screens/MenuList.h"

struct GLFWwindow;
class ScreenOverlay;

// Listens to the window's focus, so that losing it pauses; once, after the window is
// made. Without it (test runs) the focus is not looked at.
void watchWindowFocus(GLFWwindow* window);
// Once per frame, after the event poll and before the exit keys: pauses, resumes, and
// drives the menus. Keys a menu used are taken out of Input, so the level never sees them.
void runPauseControls(GLFWwindow* window);
// The pause action, whatever device asks for it (P here; a pad's Start): pauses the
// level with the pause screen up, or resumes it from either screen.
void togglePauseMenu();
// Over the finished picture while paused: the dimmed picture, the title, the menu.
void drawPauseScreen(ScreenOverlay& overlay);

// The rows of the settings screen, in order; one row per setting.
const std::vector<MenuItem>& settingsMenuItems();
// The rows of the pause screen.
const std::vector<MenuItem>& pauseMenuItems();

inline constexpr const char* kPausedTitle = "Paused";
inline constexpr const char* kSettingsTitle = "Settings";
inline constexpr const char* kRestartNote = "applies at the next start";
