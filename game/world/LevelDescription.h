// A level as its file describes it, before anything is built: the offset and
// every object element with its values exactly as written (degrees, no offset).
// Filled by LevelReader, turned into game objects by LevelLoader, inspected by LevelCheck.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include <glm/glm.hpp>

#include "core/RunTime.h"

// The level vocabulary: element names, behaviour kinds and the special values.
namespace levelvocab {
inline constexpr const char* kOffset = "offset";
inline constexpr const char* kElements = "elements";
inline constexpr const char* kName = "name";
inline constexpr const char* kPos = "pos";
inline constexpr const char* kRot = "rot";
inline constexpr const char* kScale = "scale";
inline constexpr const char* kWeight = "weight";
inline constexpr const char* kShader = "shader";
inline constexpr const char* kBoxShape = "boxShape";
inline constexpr const char* kSize = "size";
inline constexpr const char* kGenerateConvexHull = "generateConvexHull";
inline constexpr const char* kUpdateModule = "updateModule";
inline constexpr const char* kType = "xsi:type";

inline constexpr const char* kPlayerStartPoint = "PlayerStartPoint";
inline constexpr const char* kPointLight = "PointLight";
inline constexpr const char* kDeathZone = "DeathZone";
inline constexpr const char* kTessarite = "Tessarite";
inline constexpr const char* kRotatingObject = "RotatingObject";
inline constexpr const char* kCheckpoint = "Checkpoint";

inline constexpr const char* kQuadratic = "quadratic";
inline constexpr const char* kLinear = "linear";
inline constexpr const char* kConstant = "constant";
inline constexpr const char* kColor = "color";
inline constexpr const char* kRotating = "rotating";
inline constexpr const char* kSpeed = "speed";
inline constexpr const char* kRadius = "radius";
inline constexpr const char* kAxis = "axis";

// What the player sees around the level: its title and its sky.
inline constexpr const char* kTitle = "title";
inline constexpr const char* kSky = "sky";
inline constexpr const char* kZenith = "zenith";
inline constexpr const char* kHorizon = "horizon";
inline constexpr const char* kGround = "ground";

// Lines of text the player reads while standing in a box of the level.
inline constexpr const char* kHints = "hints";
inline constexpr const char* kHint = "hint";
inline constexpr const char* kText = "text";
inline constexpr const char* kDone = "done";

// The medal times: attributes in seconds of the level's time.
inline constexpr const char* kTimes = "times";
inline constexpr const char* kGold = "gold";
inline constexpr const char* kSilver = "silver";
inline constexpr const char* kBronze = "bronze";

inline constexpr const char* kFlagOn = "true";       // the only text that switches a flag on
inline constexpr const char* kNoModelName = "null";  // name that means "no model"
inline constexpr const char* kNoShader = "None";     // shader that means "no model"
}  // namespace levelvocab

enum class BehaviourKind { PlayerStartPoint, PointLight, DeathZone, Tessarite, RotatingObject, Checkpoint, Unknown };

// The "updateModule" element. Only the parameters of `kind` are read; the rest keep these values.
struct BehaviourDescription {
    std::string type;  // the "xsi:type" text as written
    BehaviourKind kind = BehaviourKind::Unknown;
    // PointLight: attenuation terms and colour
    float quadratic = 0.0f, linear = 0.0f, constant = 0.0f;
    glm::vec3 color{0.0f};
    bool rotating = false;
    // PointLight (orbit) and RotatingObject: degrees per second, world units, axis
    float speed = 0.0f, radius = 0.0f;
    glm::vec3 axis{0.0f};
};

struct LevelObjectDescription {
    int index = 0;            // position among the children of "elements"; the object name's counter
    std::string name;         // model name and base of the object name
    glm::vec3 pos{0.0f};      // as written, without the level offset
    glm::vec3 rot{0.0f};      // degrees about X, Y, Z
    glm::vec3 scale{1.0f};
    float weight = 0.0f;      // mass; 0 is static
    std::string shader;
    std::optional<glm::vec3> boxSize;  // full edge lengths of "boxShape"/"size"
    bool generateConvexHull = false;
    std::optional<BehaviourDescription> behaviour;
    bool readCleanly = true;  // false when a collecting read found a problem in this element


    // Whether this element asks for a model at all ("null" name or "None" shader do not).
    bool wantsModel() const;
    // The model cache key: name immediately followed by shader.
    std::string modelKey() const { return name + shader; }
    // "models/" + name + "/" + name + ".obj"
    std::string modelPath() const;
};

// A sky gradient: colours (red, green, blue from 0 to 1) straight up, at the
// horizon and straight down; drawn wherever the view meets no geometry.
struct SkyDescription {
    glm::vec3 zenith{0.0f};
    glm::vec3 horizon{0.0f};
    glm::vec3 ground{0.0f};
};

// One "hint" of "hints": while the player's centre is inside the box, `text` is on screen
// with its {action} names filled in for the device used last. Once the player has done
// `done` while the hint showed, it never shows again in that run.
struct HintDescription {
    glm::vec3 pos{0.0f};   // centre of the box, as written (the level offset is added when built)
    glm::vec3 size{0.0f};  // full edge lengths
    std::string text;      // white space around it removed
    std::string done;      // an action name ("jump"), or empty: the hint shows whenever the player is inside
};

struct LevelDescription {
    glm::vec3 offset{0.0f};
    std::string title;                // shown when the level starts; empty: none
    std::optional<SkyDescription> sky;  // none: the clear colour (black) stays
    std::vector<LevelObjectDescription> objects;
    std::vector<HintDescription> hints;  // only the usable ones; a bad hint is a warning
    std::optional<MedalTimes> medals;    // none when absent or unusable (a warning)
    bool hasObjectList = false;  // the document parsed and "elements" was found
    // What the game plays around but tells the author: text after a number (read as the
    // number), a title or sky it cannot use (left out). Each a whole message with the path.
    std::vector<std::string> warnings;

    // "pos" of every PlayerStartPoint, in file order; the last one is where the player spawns.
    std::vector<glm::vec3> playerStartPoints() const;
};

BehaviourKind behaviourKindFromType(const std::string& type);
