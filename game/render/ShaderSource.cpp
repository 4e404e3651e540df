/*
 * Turns a GLSL file into the text handed to the driver. After each #version line it inserts the
 * shared limits and the variant #defines, and it replaces each #include line with the named file,
 * read relative to the including file's folder. #line directives keep the compiler's line numbers
 * meaningful: the main file is source 0, and the nth included file is source n, starting at line n
 * × kIncludedLineBase + 1. nameSourcesInLog uses this to map locations in a driver log back to
 * file names. Included text is spliced in as it is, without being scanned for further includes.
 */
#include "render/ShaderSource.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "core/Config.h"
#include "render/ShaderLimits.h"
#include "core/Utf8Path.h"

namespace {

constexpr const char* kIncludeDirective = "#include";
constexpr const char* kVersionDirective = "#version";

std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "shader/a.glsl" gives "shader/"; a path without a slash gives empty, so includes are then
    // resolved against the working directory.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool startsWithDirective(const std::string& line, const char* directive) {
    // Leading blanks and tabs are skipped, and only the directive's own characters are compared.
    const size_t start = line.find_first_not_of(" \t");
    return start != std::string::npos && line.compare(start, std::char_traits<char>::length(directive), directive) == 0;
}

// The quoted name of an include line, or empty when the line is malformed.
std::string includedName(const std::string& line) {
    const size_t open = line.find('"');
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    // A line with fewer than two quotes gives an empty name.
    if (close == std::string::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

bool readWhole(const std::string& path, std::string& text) {
    std::ifstream file(utf8Path(path));
    if (!file.is_open()) return false;
    std::stringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return true;
}

std::string lineDirective(int line, size_t sourceNumber) {
    return "#line " + std::to_string(line) + " " + std::to_string(sourceNumber) + "\n";
}

}  // namespace

std::string shaderPreamble(const std::string& defines) {
    // The three limits always come first, then one #define per blank-separated name: "SHARPEN"
    // adds "#define SHARPEN". Empty defines add nothing.
    std::string preamble = "#define MAX_POINT_LIGHTS " + std::to_string(kMaxShaderLights) + "\n" +
                           "#define SHADOW_MAP_SIZE " + std::to_string(kShadowMapSize) + "\n" +
                           "#define MAX_SSAO_SAMPLES " + std::to_string(Config::kMaxSsaoSamples) + "\n";
    std::istringstream names(defines);
    std::string name;
    while (names >> name) preamble += "#define " + name + "\n";
    return preamble;
}

ExpandedShaderSource expandShaderSource(const std::string& path, const std::string& text, const std::string& defines) {
    ExpandedShaderSource out;
    out.files.push_back(path);
    out.text.reserve(text.size() + 256);
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (startsWithDirective(line, kVersionDirective)) {
            out.text += line + "\n" + shaderPreamble(defines) + lineDirective(lineNumber + 1, 0);
            continue;
        }
        if (!startsWithDirective(line, kIncludeDirective)) {
            out.text += line + "\n";
            continue;
        }
        const std::string includePath = directoryOf(path) + includedName(line);
        std::string included;
        if (!readWhole(includePath, included)) {
            out.unreadable.push_back(includePath);
            out.text += "\n";  // keeps the following lines where they were
            continue;
        }
        out.files.push_back(includePath);
        const size_t sourceNumber = out.files.size() - 1;
        // Included file n starts at line n × kIncludedLineBase + 1 of source n. Afterwards
        // numbering returns to source 0 at the include's next line.
        out.text += lineDirective(static_cast<int>(sourceNumber) * kIncludedLineBase + 1, sourceNumber) + included;
        // A missing final newline is added, so the #line directive that follows starts a line of
        // its own.
        if (!included.empty() && included.back() != '\n') out.text += "\n";
        out.text += lineDirective(lineNumber + 1, 0);
    }
    return out;
}

std::string nameSourcesInLog(const std::string& log, const std::vector<std::string>& files) {
    // prefix, source number, separator, line number, the rest
    static const std::regex location(R"(^((?:ERROR: |WARNING: )?)(\d+)([:(])(\d+))", std::regex::multiline);
    std::string out;
    auto last = log.cbegin();
    for (std::sregex_iterator it(log.begin(), log.end(), location), end; it != end; ++it) {
        const std::smatch& m = *it;
        size_t source = std::stoul(m[2].str());
        long line = std::stol(m[4].str());
        if (line > kIncludedLineBase) {  // the driver may have dropped the source number
            source = static_cast<size_t>(line / kIncludedLineBase);
            line %= kIncludedLineBase;
        }
        // A location with an unknown source number is skipped, so its text is copied into the
        // output unchanged.
        if (source >= files.size()) continue;
        out.append(last, m[0].first);
        // For example, "ERROR: 1:5" becomes "ERROR: " followed by the second file's path, then
        // ":5". With "(" the closing parenthesis stays in the copied rest of the log.
        out += m[1].str() + files[source] + (m[3].str() == "(" ? "(" : ":") + std::to_string(line);
        last = m[0].second;
    }
    out.append(last, log.cend());
    return out;
}
