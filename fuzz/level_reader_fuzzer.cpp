// libFuzzer target for level files: arbitrary bytes as the XML text of a level,
// read strictly (as the game loads) and leniently (as the level checker reads).
// Besides the sanitizers it checks that
//  - the strict read fails only with a LevelLoadError, and exactly when the
//    lenient read reports a problem the game does not merely warn about, with
//    the first such message;
//  - nothing that would leave models/ gets through as a model name;
//  - the depth scan never sees less nesting than RapidXML builds, since it is
//    what keeps the recursive parser away from deep documents.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "FuzzLogging.h"
#include "world/LevelReader.h"

namespace {

constexpr const char* kPath = "level/fuzzed.xml";
// Deeper than this the oracle's own recursive parse is not attempted.
constexpr int kOracleDepthLimit = 2000;

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "level reader invariant broken: %s\n", what);
    std::abort();
}

int treeDepth(const rapidxml::xml_node<char>* node) {
    int deepest = 0;
    for (const auto* child = node->first_node(); child; child = child->next_sibling())
        if (child->type() == rapidxml::node_element) deepest = std::max(deepest, 1 + treeDepth(child));
    return deepest;
}

void checkDepthScan(const std::string& text) {
    if (text.find('\0') != std::string::npos) return;  // the reader refuses these before scanning
    const int scanned = scanElementDepth(text.c_str(), 1 << 30);
    if (scanned > kOracleDepthLimit) return;
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> document;
    try {
        document.parse<0>(buffer.data());
    } catch (const rapidxml::parse_error&) {
        return;
    }
    require(treeDepth(&document) <= scanned, "depth scan sees at least the parser's nesting");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    installSilentMainLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> problems;
    const LevelDescription lenient = readLevel(text, kPath, problems);

    bool strictFailed = false;
    std::string strictMessage;
    LevelDescription strict;
    try {
        strict = readLevel(text, kPath);
    } catch (const LevelLoadError& error) {
        strictFailed = true;
        strictMessage = error.what();
    }

    // Problems the game only warns about (text after a number, a bad title or sky) do not stop it.
    std::vector<std::string> stopping;
    for (const std::string& problem : problems)
        if (std::find(lenient.warnings.begin(), lenient.warnings.end(), problem) == lenient.warnings.end())
            stopping.push_back(problem);
    require(strictFailed == !stopping.empty(), "strict read fails exactly when the lenient read finds a stopping problem");
    if (strictFailed) {
        require(strictMessage == stopping.front(), "strict error is the lenient read's first stopping problem");
        require(strictMessage.rfind(std::string(kPath) + ": ", 0) == 0, "error names the file");
    } else {
        require(strict.hasObjectList, "a clean level has its object list");
        require(strict.objects.size() == lenient.objects.size(), "both reads see the same objects");
        for (size_t i = 0; i < strict.objects.size(); ++i) {
            const LevelObjectDescription& object = strict.objects[i];
            require(object.index == static_cast<int>(i), "objects are numbered in order");
            require(object.readCleanly, "a clean level has only clean objects");
            if (object.wantsModel()) require(isPlainModelName(object.name), "model names stay inside models/");
        }
    }
    for (const std::string& problem : problems) require(!problem.empty(), "problems are described");

    checkDepthScan(text);
    return 0;
}
