// Turns the XML text of a level file into a LevelDescription, without GL or Bullet.
// The level loader reads strictly (the first problem is a LevelLoadError); the level
// checker reads leniently and collects every problem. Level files are shared between
// players, so hostile text must give an error, never a crash, hang or deep recursion.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "world/LevelDescription.h"
#include "world/LevelStructureScan.h"  // kMaxElementDepth; the scan before the parser

// A level that cannot be used. The message names the file, the object (index and
// name) where known and the element, e.g.
// "level/level02.xml: object 4 (crate): <weight> is not a number: abc (invalid stof argument)".
class LevelLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace levelerrors {
inline constexpr const char* kCannotOpenFile = "cannot open file ";
inline constexpr const char* kInvalidNumber = "invalid stof argument";
inline constexpr const char* kNumberOutOfRange = "stof argument out of range";
inline constexpr const char* kNotWellFormed = "not well-formed XML";
inline constexpr const char* kNoRootElement = "no root element";
inline constexpr const char* kIsMissing = " is missing";
inline constexpr const char* kIsNotANumber = " is not a number: ";
inline constexpr const char* kIsOutOfRange = " is out of range: ";
inline constexpr const char* kNotAColour = " is not a colour (x, y, z each from 0 to 1)";
inline constexpr const char* kTitleTooLong = "<title> is longer than 60 characters";
inline constexpr const char* kNotAPlainModelName =
    " is not a plain model name (no '/', '\\' or NUL, and not the path component '..'): ";
inline constexpr const char* kTextAfterNumber = " has text after the number";
inline constexpr const char* kNeverClosed = " is never closed";
inline constexpr const char* kPlayedWithoutTitle = "; the level is played without its title";
inline constexpr const char* kPlayedWithoutSky = "; the level is played with a black sky";
inline constexpr const char* kHintLeftOut = "; the hint is left out";
inline constexpr const char* kMedalTimesLeftOut = "; the level is played without medal times";
inline constexpr const char* kHintNotFinite = " is not a finite position";
inline constexpr const char* kHintEmptyBox = " needs three edge lengths above 0";
inline constexpr const char* kHintNoText = " is empty";
inline constexpr const char* kHintTooLong = " is longer than 80 characters (";
inline constexpr const char* kHintUnknownPlaceholder =
    " names no action in braces (walk, look, jump, grab, throw, respawn, pause): ";
inline constexpr const char* kHintUnknownAction =
    " is not an action (walk, look, jump, grab, throw, respawn, pause): ";
}  // namespace levelerrors


// A title longer than this (in characters, after trimming) would not fit on the screen.
inline constexpr std::size_t kMaxTitleLength = 60;
// A hint is one line under the middle of the screen; longer ones would be drawn too small to read.
inline constexpr std::size_t kMaxHintLength = 80;

// The whole file as text; LevelLoadError "cannot open file " + path when it cannot be read.
std::string readLevelText(const std::string& path);

// Strict: throws LevelLoadError at the first problem that breaks the level; problems the
// game can play around (text after a number, a bad title or sky) go to the level's
// `warnings`. `path` is only used in messages.
LevelDescription readLevel(const std::string& xmlText, const std::string& path);

// Lenient: appends every problem it finds to `problems` (same texts as the strict
// errors) and reads on with what it can; an unparsable document gives no objects. The
// problems the game only warns about are also in the level's `warnings`.
LevelDescription readLevel(const std::string& xmlText, const std::string& path, std::vector<std::string>& problems);

// Whether a model name stays inside its folder under models/: no '/', '\\', ".." or NUL.
bool isPlainModelName(const std::string& name);

// A text from a level file made fit for a log line: control bytes escaped, long texts cut.
std::string shownLevelText(const std::string& text);

// Reads a number the way std::stof does (leading blanks, sign, digits, exponent,
// hex, inf, nan; the rest ignored). Returns nullptr on success, otherwise
// kInvalidNumber or kNumberOutOfRange.
// `end`, when given, receives where the number ends.
const char* parseLevelFloat(const char* text, float& value, const char** end = nullptr);

// The characters of a UTF-8 text (a broken sequence counts as one per byte).
std::size_t countUtf8Characters(const std::string& text);
