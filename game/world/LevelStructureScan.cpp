#include "world/LevelStructureScan.h"

#include <algorithm>
#include <vector>

namespace {

// The character classes of RapidXML's tokenizer, so the depth scan sees the same structure.
bool isXmlSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool isNodeNameChar(char c) { return c != 0 && !isXmlSpace(c) && c != '/' && c != '>' && c != '?'; }
bool isAttributeNameChar(char c) {
    return c != 0 && !isXmlSpace(c) && c != '/' && c != '<' && c != '>' && c != '=' && c != '?' && c != '!';
}

bool startsWith(const char* p, const char* prefix) {
    // Stops at the first difference, so it never reads past the text's terminating NUL.
    for (; *prefix; ++p, ++prefix)
        if (*p != *prefix) return false;
    return true;
}

// Advances p past the first occurrence of `end`; false when the text ends first.
bool skipPast(const char*& p, const char* end) {
    for (; *p; ++p) {
        if (startsWith(p, end)) {
            p += std::char_traits<char>::length(end);
            return true;
        }
    }
    return false;
}

// Skips a document type declaration the way RapidXML does: brackets nest, '>' ends it.
bool skipDoctype(const char*& p) {
    while (*p != '>') {
        if (*p == 0) return false;
        if (*p == '[') {
            ++p;
            for (int depth = 1; depth > 0; ++p) {
                if (*p == 0) return false;
                if (*p == '[') ++depth;
                if (*p == ']') --depth;
            }
        } else {
            ++p;
        }
    }
    ++p;
    return true;
}

// Skips the name and attributes of a start tag; p is left on what ends it.
bool skipStartTag(const char*& p) {
    const char* name = p;
    while (isNodeNameChar(*p)) ++p;
    if (p == name) return false;
    while (isXmlSpace(*p)) ++p;
    while (isAttributeNameChar(*p)) {
        while (isAttributeNameChar(*p)) ++p;
        while (isXmlSpace(*p)) ++p;
        if (*p != '=') return false;
        ++p;
        while (isXmlSpace(*p)) ++p;
        const char quote = *p;
        if (quote != '\'' && quote != '"') return false;
        ++p;
        while (*p && *p != quote) ++p;
        if (*p != quote) return false;
        ++p;
        while (isXmlSpace(*p)) ++p;
    }
    return true;
}

}  // namespace

int scanElementDepth(const char* text, int stopAbove, std::size_t* stopOffset) {
    const char* p = text;
    if (static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
        static_cast<unsigned char>(p[2]) == 0xBF)
        p += 3;
    int open = 0;     // elements started and not yet closed
    int deepest = 0;  // level of the deepest element seen, the root being 1
    while (true) {
        if (open == 0) {
            while (isXmlSpace(*p)) ++p;
            if (*p != '<') break;  // end of text, or text outside the root that the parser rejects
        } else {
            while (*p && *p != '<') ++p;
            if (*p == 0) break;
        }
        const char* tagStart = p;
        ++p;
        if (*p == '/') {
            if (open == 0) break;
            ++p;
            while (isNodeNameChar(*p)) ++p;
            while (isXmlSpace(*p)) ++p;
            if (*p != '>') break;
            ++p;
            --open;
            continue;
        }
        if (*p == '?') {
            ++p;  // "<?>" does not close itself
            if (!skipPast(p, "?>")) break;
            continue;
        }
        if (*p == '!') {
            bool skipped;
            if (startsWith(p, "!--")) {
                p += 3;
                skipped = skipPast(p, "-->");
            } else if (startsWith(p, "![CDATA[")) {
                p += 8;
                skipped = skipPast(p, "]]>");
            } else if (startsWith(p, "!DOCTYPE") && isXmlSpace(p[8])) {
                p += 9;
                skipped = skipDoctype(p);
            } else {
                skipped = skipPast(p, ">");
            }
            if (!skipped) break;
            continue;
        }
        if (!skipStartTag(p)) break;
        const bool empty = p[0] == '/' && p[1] == '>';
        if (!empty && p[0] != '>') break;
        const int level = open + 1;
        if (level > deepest) deepest = level;
        if (level > stopAbove) {
            if (stopOffset) *stopOffset = static_cast<std::size_t>(tagStart - text);
            break;
        }
        if (empty) {
            p += 2;
        } else {
            ++p;
            ++open;
        }
    }
    return deepest;
}

bool findUnclosedElement(const char* text, std::string& name, std::size_t& offset) {
    struct Open {
        std::string name;
        std::size_t offset;
    };
    std::vector<Open> open;
    const char* p = text;
    while (true) {
        while (*p && *p != '<') ++p;
        if (*p == 0) break;
        const char* tagStart = p;
        ++p;
        if (*p == '/') {
            const char* closeName = ++p;
            while (isNodeNameChar(*p)) ++p;
            const std::string closing(closeName, static_cast<std::size_t>(p - closeName));
            if (open.empty()) continue;
            if (open.back().name == closing) {
                open.pop_back();
                continue;
            }
            // A closing tag for an element further out: the ones opened since are never closed.
            for (std::size_t k = open.size(); k-- > 1;) {
                if (open[k - 1].name == closing) {
                    name = open[k].name;
                    offset = open[k].offset;
                    return true;
                }
            }
            open.pop_back();  // a stray name: the parser closes the innermost element all the same
            continue;
        }
        bool skipped = true;
        if (*p == '?') {
            ++p;
            skipped = skipPast(p, "?>");
        } else if (startsWith(p, "!--")) {
            p += 3;
            skipped = skipPast(p, "-->");
        } else if (startsWith(p, "![CDATA[")) {
            p += 8;
            skipped = skipPast(p, "]]>");
        } else if (*p == '!') {
            skipped = skipDoctype(p);
        } else {
            const char* nameStart = p;
            if (!skipStartTag(p)) break;
            const std::string opened(nameStart, static_cast<std::size_t>(
                                                    std::find_if(nameStart, p, [](char c) { return !isNodeNameChar(c); }) -
                                                    nameStart));
            if (p[0] == '/' && p[1] == '>') {
                p += 2;
                continue;
            }
            if (p[0] != '>') break;
            ++p;
            open.push_back({opened, static_cast<std::size_t>(tagStart - text)});
            continue;
        }
        if (!skipped) break;
    }
    if (open.empty()) return false;
    name = open.back().name;  // the file ends inside it
    offset = open.back().offset;
    return true;
}
