// Where the game's data is when it was installed as a system package: the program is
// <prefix>/games/riftgame and its data <prefix>/share/games/riftgame (read-only). Run from a
// game folder (bin/riftgame beside the data) none of this applies and the data is found in
// the working directory, as the launcher starts it. Called once by the program entry.
#pragma once
#include <filesystem>
#include <string>

struct CommandLine;

// The data folder of an installed program file, or an empty path when executable is not
// laid out that way (a game folder, a build folder).
std::filesystem::path installedDataFolder(const std::filesystem::path& executable);

// The running program's own file; empty where the system does not name it (only Linux's
// /proc does; on other systems the game always runs from its game folder).
std::filesystem::path runningExecutable();

// For an installed game: makes the file arguments of the command line (levels to check,
// scripts, recordings, screenshots, the folder for the built programs) absolute against the player's working directory, then
// makes the data folder the working directory, so that recordings and screenshots land
// where the player asked and never in the data. Returns false with error when the data
// folder cannot be entered.
bool enterDataFolder(const std::filesystem::path& dataFolder, CommandLine& commandLine, std::string& error);
