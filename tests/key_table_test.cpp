// The key table against the player's documents: every key the game reacts to is
// named in the README's controls and in gameinfo.txt, and so is every pad input.
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/Actions.h"
#include "core/Keys.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text from a Markdown heading to the next heading of the same level.
std::string section(const std::string& text, const std::string& heading) {
    const size_t start = text.find(heading + "\n");
    if (start == std::string::npos) return {};
    const size_t end = text.find("\n## ", start + heading.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The name as a word of its own: "F1" is not found in "F11", "A" not in "At".
bool namesKey(const std::string& text, const std::string& name) {
    return std::regex_search(text, std::regex("(^|[^A-Za-z0-9])" + name + "($|[^A-Za-z0-9])"));
}

TEST(KeyTable, EveryKeyIsNamedInTheReadmeControlsAndInGameinfo) {
    const std::string controls = section(readFile(std::string(RIFT_SOURCE_DIR) + "/README.md"), "## Controls");
    const std::string gameinfo = readFile(std::string(RIFT_SOURCE_DIR) + "/data/gameinfo.txt");
    ASSERT_FALSE(controls.empty()) << "README.md has no \"## Controls\" section";
    ASSERT_FALSE(gameinfo.empty());
    for (const keys::KeyName& key : keys::kKeyNames) {
        EXPECT_TRUE(namesKey(controls, key.name)) << "README controls miss " << key.name;
        EXPECT_TRUE(namesKey(gameinfo, key.name)) << "gameinfo.txt misses " << key.name;
    }
    for (const PadInputName& input : kPadInputNames) {
        EXPECT_TRUE(namesKey(controls, input.name)) << "README controls miss the pad's " << input.name;
        EXPECT_TRUE(namesKey(gameinfo, input.name)) << "gameinfo.txt misses the pad's " << input.name;
    }
}

}  // namespace
