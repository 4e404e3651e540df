// The small text files the game keeps between runs in the player's state folder (the render
// scales levels settled on, the best times): where each lives and how much of it is read.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// `name` in the player's state folder; empty where the system gives the game none.
std::filesystem::path stateFilePath(const char* name);

struct StateFileText {
    bool found = false;     // the file exists and its size could be read
    bool tooLarge = false;  // far larger than any file the game writes: left unread
    std::string text;
};

// The game's own text files hold a line per level (and window size): a few hundred bytes.
constexpr std::uintmax_t kLargestStateFile = 64 * 1024;

// The whole file, unless it is missing or larger than `largest` (then not the game's own,
// and not read into memory).
StateFileText readStateFile(const std::filesystem::path& path, std::uintmax_t largest = kLargestStateFile);
