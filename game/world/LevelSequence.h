// Which level file a run plays: the level number chooses, with a default.
#pragma once
#include <cstdint>
#include <string>

inline constexpr const char* kLevelFolder = "level/";
inline constexpr const char* kLevelFiles[] = {"level01.xml", "level02.xml", "level03.xml", "testlevel.xml"};
inline constexpr const char* kDefaultLevelFile = "testlevel.xml";

// File name for the run's level number; logs the choice at info level.
std::string selectLevelFile(int32_t levelNumber);
