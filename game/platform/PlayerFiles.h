// The player's own files: where the system keeps a program's per-user settings and
// the state it carries from one run to the next, and how such a file is replaced so
// that a crash, a full disk or a pulled plug leaves either the old file or the new one
// whole, never a mixture.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// The game's folder among the player's settings: $XDG_CONFIG_HOME/riftgame (by default
// ~/.config/riftgame) on Linux, %APPDATA%\riftgame on Windows. Empty when the
// environment names no such place. The folder need not exist yet.
std::filesystem::path playerSettingsFolder();

// The game's folder for what it keeps between runs that is neither a setting nor worth
// a backup (the render scales the levels settled on): $XDG_STATE_HOME/riftgame (by
// default ~/.local/state/riftgame) on Linux, %LOCALAPPDATA%\riftgame on Windows (this
// machine's, not the roaming profile: the figures belong to its graphics). Empty when
// the environment names no such place. The folder need not exist yet.
std::filesystem::path playerStateFolder();

// Writes contents to a new file of this writer's own beside target, flushes it to the
// disk, then renames it over target in one step; creates target's folder when missing.
// A target that is a symbolic link keeps being one: the file it leads to is replaced.
// False with error when any step fails (target is then untouched). beforeReplace, when
// given, runs between the write and the rename (tests end the process there).
bool replaceFileContents(const std::filesystem::path& target, const std::string& contents, std::string& error,
                         const std::function<void()>& beforeReplace = {});

}  // namespace platform
