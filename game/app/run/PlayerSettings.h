// The two settings files of every layout (game folder, Windows zip, installed package):
// the shipped "config.ini" in the data folder, read first and never written, and the
// player's own one (platform::playerSettingsFolder()/config.ini), read over it key by key.
// The settings screen writes the keys the player changed into the player's file only.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* kSettingsFileName = "config.ini";

// The player's own settings file; empty where the system names no place for it.
std::filesystem::path playerSettingsFile();

// Config::load of the shipped file, then of the player's file when there is one.
void loadLayeredSettings(const std::string& shippedFile);

// Writes the current values of keys into the player's file, keeping its other lines;
// false with error when the file cannot be written (the old one then stays whole).
bool savePlayerSettings(const std::vector<std::string>& keys, std::string& error);
