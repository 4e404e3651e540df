// The game keeps every file name as UTF-8 text (the level's model names, the command
// line, the settings folders). Windows' narrow file calls read text in the ANSI code
// page instead, so a player named "été" or a game folder under "游戏" would find
// nothing: every file the game opens goes through a path built here, which the
// standard library opens with the wide calls on Windows and as the same bytes on Linux.
#pragma once
#include <filesystem>
#include <string>

inline std::filesystem::path utf8Path(const std::string& text) {
    return std::filesystem::u8path(text);
}
