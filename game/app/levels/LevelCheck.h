// The level author's check (`riftgame --check-level FILE`): reads a level without
// a window and lists every problem it finds, each naming the file, the object
// (index and name) and the element. Nothing is built and no GL is needed.
#pragma once
#include <string>
#include <vector>

// Problems of the level file at `path`, in file order and then the level-wide ones;
// empty when the level is clean. Models and textures are looked up under the working
// directory, as the game does.
std::vector<std::string> checkLevel(const std::string& path);

// The same, with models looked up under `gameDir` (the folder holding models/). `warnings`,
// when given, receives what is odd but harmless (a value the game never uses).
std::vector<std::string> checkLevel(const std::string& path, const std::string& gameDir,
                                    std::vector<std::string>* warnings = nullptr);

// Texts of the check's own findings (the reader's errors come on top).
namespace levelcheck {
inline constexpr const char* kUnknownShader = "<shader> names no lighting program: ";
inline constexpr const char* kUnknownBehaviour = "<updateModule> has an unknown xsi:type: ";
inline constexpr const char* kNeedsShape = " needs a collision shape (<boxShape>, or <generateConvexHull> true with a model)";
inline constexpr const char* kHullWithoutTriangles = "<generateConvexHull>: the first mesh of ";
inline constexpr const char* kNoStartPoint = "no PlayerStartPoint: the player has no spawn point";
inline constexpr const char* kNoGoal = "no Tessarite: the level has no goal";
inline constexpr const char* kNoLight = "no PointLight: the level has no light";
}  // namespace levelcheck
