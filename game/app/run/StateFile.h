// The small text files the game keeps between runs in the player's state folder (the render
// scales levels settled on, the best times): where each lives and how much of it is read.
#pragma once
#include <filesystem>
#include <string>

// `name` in the player's state folder; empty where the system gives the game none.
std::filesystem::path stateFilePath(const char* name);

struct StateFileText {
    bool found = false;     // the file exists and its size could be read
    bool tooLarge = false;  // far larger than any file the game writes: left unread
    std::string text;
};

// The whole file, unless it is missing or too large to be the game's own.
StateFileText readStateFile(const std::filesystem::path& path);
