// Which game program the launcher starts. From a game folder it is ./bin/riftgame in the
// working directory; a launcher installed as a system package (<prefix>/games/riftstart)
// starts the game installed beside it, <prefix>/games/riftgame, from any working directory,
// and the game finds its data itself.
#pragma once
#include <filesystem>
#include <string>

// The game beside an installed launcher file, or fallback when launcher is not installed
// that way (its folder is not "games", no game beside it, or no data folder
// <prefix>/share/games/riftgame).
std::string gameProgramFor(const std::filesystem::path& launcher, const std::string& fallback);

// The game program for this launcher process (only Linux's /proc names the running
// program's file; elsewhere the launcher always runs from its game folder).
std::string gameProgram(const std::string& fallback);
