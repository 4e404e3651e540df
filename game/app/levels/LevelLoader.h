// Turns a level file into game objects: reads it whole (LevelReader), checks the
// whole description, and only then builds every object with its shared model,
// collision shape and behaviour. The level run calls loadLevel once, after the
// player rig (PlayerStartPoint and DeathZone need the player's controller).
#pragma once
#include <string>
#include <vector>

#include "world/LevelReader.h"  // LevelLoadError, LevelDescription

class GameObject;

// Log lines of the loader (fmt patterns), here so tests can use them too.
inline constexpr const char* kLevelOffsetLog = "offset: {}";
inline constexpr const char* kLevelLoadedLog = "{} objects were loaded from {}";
inline constexpr const char* kMeshlessHullWarning =
    "{}: object {} ({}): <generateConvexHull> needs a mesh, but model {} has none; the object gets no collision shape";

// Appends the level's objects to `objects` in file order. Throws LevelLoadError
// (file, object, element and the reason in its message) and then builds nothing.
void loadLevel(const std::string& path, std::vector<GameObject*>& objects);

// The building half of loadLevel, for a description already read; `path` names
// the level in messages. Throws LevelLoadError before building anything.
void buildLevel(const LevelDescription& level, const std::string& path, std::vector<GameObject*>& objects);
