/*
 * Turns a level file's text into a LevelDescription, either strictly, where the first problem
 * throws LevelLoadError, or collecting, where problems go to the caller's list and reading goes on
 * with fallback values. The Reader copies the text into a NUL-terminated buffer and checks it for
 * NUL bytes and nesting depth before RapidXML parses it. It then reads the offset, title and sky,
 * hints, medal times and each child of elements, in that order. All problems leave through fail or
 * soften, and a beginDecoration/endDecoration pair around optional parts turns failures into
 * warnings that leave that part out.
 */
#include "world/LevelReader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <memory>
#include <sstream>

#include <rapidxml/rapidxml.hpp>

#include "core/ControlPrompts.h"
#include "core/Utf8Path.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;
namespace vocab = levelvocab;
namespace errors = levelerrors;

// Values from a shared file end up in log lines: keep them short and printable.
constexpr std::size_t kShownTextLimit = 60;

// Keeps at most 60 bytes. Control bytes and DEL become "\x" and two lowercase hex digits, so a tab
// shows as \x09; bytes of 0x80 and above pass through unchanged. A longer text gets "..." after
// the kept bytes.
std::string shownText(const char* text, std::size_t size) {
    std::string shown;
    const std::size_t limit = size < kShownTextLimit ? size : kShownTextLimit;
    for (std::size_t i = 0; i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 15];
        } else {
            shown += static_cast<char>(c);
        }
    }
    if (size > limit) shown += "...";
    return shown;
}

std::string nodeText(const XmlNode* node) { return std::string(node->value(), node->value_size()); }

// Removes space, tab, CR and LF at both ends; an empty or all-blank text gives "", and "  Caves
// \n" gives "Caves".
std::string trimmedText(const std::string& title) {
    const char* blanks = " \t\r\n";
    const std::size_t first = title.find_first_not_of(blanks);
    return first == std::string::npos ? std::string() : title.substr(first, title.find_last_not_of(blanks) + 1 - first);
}

// RapidXML's white space.
bool isXmlSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

// No separators means the name is one path component; ".." is the only such component
// that leaves models/ ("crate..v2" is an ordinary name).
bool isPlainModelName(const std::string& name) {
    // A std::string can hold a NUL byte, so that is refused as well.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != ".." &&
           name.find('\0') == std::string::npos;
}

// Lets other code format level values the same way these messages do.
std::string shownLevelText(const std::string& text) { return shownText(text.data(), text.size()); }


// Returns nullptr on success or one of two error constants, which callers compare by pointer.
// errno is saved and restored, so callers see it unchanged. value is written only on success and
// otherwise keeps the caller's fallback. numberEnd is set even on failure and equals text when
// there are no digits. strtof skips leading white space and accepts "inf" and "nan" as numbers.
const char* parseLevelFloat(const char* text, float& value, const char** numberEnd) {
    // Same rules as std::stof: strtof, no digits is invalid, ERANGE (over- or underflow) is out of range.
    char* end = nullptr;
    const int savedErrno = errno;
    errno = 0;
    const float parsed = std::strtof(text, &end);
    const int rangeError = errno;
    errno = savedErrno;
    if (numberEnd) *numberEnd = end;
    if (end == text) return errors::kInvalidNumber;
    if (rangeError == ERANGE) return errors::kNumberOutOfRange;
    value = parsed;
    return nullptr;
}

// Counts code points, not bytes. A lead byte claims 1 to 4 bytes, and a bad or truncated sequence
// counts its lead byte as one character and resumes right after it.
std::size_t countUtf8Characters(const std::string& text) {
    std::size_t count = 0;
    // count rises at the end of each pass, and every pass advances at least one byte, so the loop
    // ends.
    for (std::size_t i = 0; i < text.size(); ++count) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // Near the end, a lead byte claiming more bytes than remain is counted alone.
        if (i + length > text.size()) length = 1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
        i += length;
    }
    return count;
}


// Returns the file's bytes unchanged, read in binary mode so line ends are not translated. A
// directory, an unopenable file or a read failure throws LevelLoadError naming the path.
std::string readLevelText(const std::string& path) {
    std::error_code error;
    // A folder opens like a file here and reads as empty text.
    if (std::filesystem::is_directory(utf8Path(path), error)) throw LevelLoadError(errors::kCannotOpenFile + path);
    std::ifstream file(utf8Path(path), std::ios::binary);
    if (!file) throw LevelLoadError(errors::kCannotOpenFile + path);
    std::ostringstream content;
    content << file.rdbuf();
    // bad() catches a read error during the copy; an empty file passes and returns "".
    if (file.bad()) throw LevelLoadError(errors::kCannotOpenFile + path);
    return content.str();
}

namespace {

// Reads one document. It keeps pointers into the text and into the level being filled, so it lives
// only for one read call.
class Reader {
public:
    Reader(const std::string& path, std::vector<std::string>* problems) : path(path), problems(problems) {}

    LevelDescription read(const std::string& xmlText) {
        LevelDescription level;
        // RapidXML parses in place and needs the terminating NUL; the buffer outlives the document.
        std::vector<char> buffer(xmlText.begin(), xmlText.end());
        buffer.push_back('\0');
        // text and bufferStart let lineOf map pointers into the parsed copy back to lines of the
        // original; both are valid only during this call.
        text = &xmlText;
        bufferStart = buffer.data();
        warnings = &level.warnings;
        // Shape problems go through fail, so in collecting mode an empty level with hasObjectList
        // false comes back.
        if (!checkShape(xmlText, buffer.data())) return level;

        auto document = std::make_unique<rapidxml::xml_document<char>>();
        try {
            document->parse<0>(buffer.data());
        } catch (const rapidxml::parse_error& error) {
            // The offset in the buffer equals the offset in xmlText, because the buffer is a
            // byte-for-byte copy.
            const std::size_t offset = static_cast<std::size_t>(error.where<char>() - buffer.data());
            // The parser meets a missing closing tag only at the end of the file; say which one it is.
            std::string unclosed;
            std::size_t openedAt = 0;
            // Only when the parser stopped on the terminating NUL is an unclosed element searched
            // for; if none is found, the generic message below is used.
            if (error.where<char>()[0] == 0 && findUnclosedElement(xmlText.c_str(), unclosed, openedAt)) {
                fail(std::string(errors::kNotWellFormed) + ": <" + shownText(unclosed.data(), unclosed.size()) +
                     "> opened at line " + std::to_string(lineOf(openedAt)) + errors::kNeverClosed +
                     " (the file ends at line " + std::to_string(lineOf(offset)) + ": " + error.what() + ")");
                // The return matters in collecting mode, where fail does not throw.
                return level;
            }
            failAt(xmlText, offset, error.what());
            return level;
        }

        const XmlNode* root = document->first_node();
        while (root && root->type() != rapidxml::node_element) root = root->next_sibling();
        if (!root) {
            fail(errors::kNoRootElement);
            return level;
        }

        // The offset is required: when it is missing, that is a problem and the offset stays zero.
        level.offset = readVec3(root, vocab::kOffset, "", glm::vec3(0.0f));
        // The order of these reads sets the order of messages in problems and warnings.
        readPresentation(root, level);
        readHints(root, level);
        readMedalTimes(root, level);
        // Without elements the level comes back with hasObjectList false, its optional parts
        // already read.
        const XmlNode* elements = requireChild(root, vocab::kElements, "");
        if (!elements) return level;
        level.hasObjectList = true;
        // index counts only element children, so text or other nodes between elements do not shift
        // object numbers.
        int index = 0;
        for (const XmlNode* element = elements->first_node(); element; element = element->next_sibling()) {
            if (element->type() != rapidxml::node_element) continue;
            level.objects.push_back(readObject(element, index));
            ++index;
        }
        // Nothing read after this carries the last object's prefix.
        context.clear();
        return level;
    }

private:
    const std::string& path;
    std::vector<std::string>* problems;  // none: strict
    std::string context;                 // "object 4 (crate): " while an object is read
    // Set only while readObject runs, so failures outside an object mark no object unclean.
    LevelObjectDescription* current = nullptr;
    const std::string* text = nullptr;
    const char* bufferStart = nullptr;  // the parsed copy of text: node values point into it
    std::vector<std::string>* warnings = nullptr;
    // While a title or sky is read, its problems leave it out instead of stopping the game.
    bool decorating = false;
    bool decorationBroken = false;
    const char* decorationConsequence = "";

    // Outside a decoration, prefixes the path and object context, marks the current object
    // unclean, then throws in strict mode or appends in collecting mode. Inside a decoration it
    // never throws: the message has no object context, ends with the consequence text, and
    // decorationBroken tells the caller to leave the part out.
    void fail(const std::string& detail) {
        if (decorating) {
            // The checker lists each problem (and the game's warnings then hold them all);
            // the game itself warns once per title or sky.
            const std::string message = path + ": " + detail + decorationConsequence;
            if (problems) {
                problems->push_back(message);
                warnings->push_back(message);
            } else if (!decorationBroken) {
                warnings->push_back(message);
            }
            decorationBroken = true;
            return;
        }
        std::string message = path + ": " + context + detail;
        if (current) current->readCleanly = false;
        if (!problems) throw LevelLoadError(message);
        problems->push_back(std::move(message));
    }

    // Something the game plays around: a problem to the checker, a warning to the game.
    void soften(const std::string& detail) {
        // Unlike fail, it never throws and never marks the object, so the value already read is
        // kept; warnings get the message in both modes.
        const std::string message = path + ": " + context + detail;
        if (problems) problems->push_back(message);
        warnings->push_back(message);
    }

    std::size_t lineOf(std::size_t offset) const {
        if (offset > text->size()) offset = text->size();
        return 1 + static_cast<std::size_t>(std::count(text->begin(), text->begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    }

    void failAt(const std::string& xmlText, std::size_t offset, const std::string& detail) {
        if (offset > xmlText.size()) offset = xmlText.size();
        fail(std::string(errors::kNotWellFormed) + " at line " + std::to_string(lineOf(offset)) + " (byte " +
             std::to_string(offset) + "): " + detail);
    }

    // What RapidXML cannot be trusted with: NUL bytes (it would stop reading there and
    // accept a truncated document) and nesting deep enough to exhaust the stack.
    bool checkShape(const std::string& xmlText, const char* terminated) {
        // Only the first NUL byte is reported, with its line and byte offset.
        const std::size_t nul = xmlText.find('\0');
        if (nul != std::string::npos) {
            failAt(xmlText, nul, "NUL character");
            return false;
        }
        std::size_t tooDeepAt = 0;
        // A result above the limit means the nesting is too deep, and tooDeepAt is reported as the
        // byte offset.
        if (scanElementDepth(terminated, kMaxElementDepth, &tooDeepAt) > kMaxElementDepth) {
            failAt(xmlText, tooDeepAt, "elements nested deeper than " + std::to_string(kMaxElementDepth) + " levels");
            return false;
        }
        return true;
    }

    // For example, label("<sky>", "zenith") gives "<sky><zenith>", the path form used in every
    // message.
    static std::string label(const std::string& where, const char* name) { return where + "<" + name + ">"; }

    // Takes the first child with that name and ignores any later duplicate. A missing child is a
    // problem, but null comes back so callers fall back.
    const XmlNode* requireChild(const XmlNode* parent, const char* name, const std::string& where) {
        const XmlNode* child = parent->first_node(name);
        if (!child) fail(label(where, name) + errors::kIsMissing);
        return child;
    }

    std::string readText(const XmlNode* parent, const char* name, const std::string& where) {
        const XmlNode* child = requireChild(parent, name, where);
        return child ? nodeText(child) : std::string();
    }

    // A missing or unparsable number returns fallback, and collecting reads go on. Trailing XML
    // white space is allowed; any other trailing text is only softened, so "-1,5" keeps -1 and
    // warns with its line.
    float readNumber(const XmlNode* parent, const char* name, const std::string& where, float fallback) {
        const XmlNode* child = requireChild(parent, name, where);
        if (!child) return fallback;
        float value = fallback;
        const char* end = nullptr;
        const char* error = parseLevelFloat(child->value(), value, &end);
        if (!error) {
            const char* rest = end;
            while (isXmlSpace(*rest)) ++rest;
            // "-1,5" reads as -1 as it always has; the author hears of the rest.
            if (*rest) {
                std::ostringstream number;
                number << value;
                soften(label(where, name) + " at line " +
                       std::to_string(lineOf(static_cast<std::size_t>(child->value() - bufferStart))) +
                       errors::kTextAfterNumber + ": " + shownText(child->value(), child->value_size()) + " (read as " +
                       number.str() + ")");
            }
            return value;
        }
        const std::string shown = shownText(child->value(), child->value_size());
        // The pointer comparison with the constant from parseLevelFloat chooses between the
        // not-a-number and out-of-range messages.
        if (error == errors::kInvalidNumber)
            fail(label(where, name) + errors::kIsNotANumber + shown + " (" + error + ")");
        else
            fail(label(where, name) + errors::kIsOutOfRange + shown + " (" + error + ")");
        return fallback;
    }

    // A missing vector keeps all three fallback components; a missing or bad component keeps only
    // its own.
    glm::vec3 readVec3(const XmlNode* parent, const char* name, const std::string& where, glm::vec3 fallback) {
        const XmlNode* vector = requireChild(parent, name, where);
        if (!vector) return fallback;
        const std::string inner = label(where, name);
        // One after the other, so problems come in file order (x first).
        const float x = readNumber(vector, "x", inner, fallback.x);
        const float y = readNumber(vector, "y", inner, fallback.y);
        const float z = readNumber(vector, "z", inner, fallback.z);
        return glm::vec3(x, y, z);
    }

    // Missing means off; only the exact text "true" is on.
    static bool readFlag(const XmlNode* flag) { return flag && nodeText(flag) == vocab::kFlagOn; }

    // The element must exist (otherwise it is a problem), but its value still follows readFlag:
    // anything but "true" is off.
    bool readRequiredFlag(const XmlNode* parent, const char* name, const std::string& where) {
        return readFlag(requireChild(parent, name, where));
    }

    // The description is filled through current; current is cleared before returning, so later
    // failures do not touch it.
    LevelObjectDescription readObject(const XmlNode* element, int index) {
        LevelObjectDescription object;
        current = &object;
        object.index = index;
        context = "object " + std::to_string(index) + ": ";
        object.name = readText(element, vocab::kName, "");
        // The name enters the context only when the element exists; without it, messages say
        // "object 4: ".
        if (element->first_node(vocab::kName))
            context = "object " + std::to_string(index) + " (" + shownText(object.name.data(), object.name.size()) + "): ";
        object.pos = readVec3(element, vocab::kPos, "", glm::vec3(0.0f));
        object.rot = readVec3(element, vocab::kRot, "", glm::vec3(0.0f));
        object.scale = readVec3(element, vocab::kScale, "", glm::vec3(1.0f));
        object.weight = readNumber(element, vocab::kWeight, "", 0.0f);
        object.shader = readText(element, vocab::kShader, "");
        // The name becomes a folder under models/, and level files travel between players.
        if (object.wantsModel() && !isPlainModelName(object.name))
            fail(label("", vocab::kName) + errors::kNotAPlainModelName + shownText(object.name.data(), object.name.size()));
        // boxShape is optional, but once present its size is required.
        if (const XmlNode* box = element->first_node(vocab::kBoxShape))
            object.boxSize = readVec3(box, vocab::kSize, label("", vocab::kBoxShape), glm::vec3(0.0f));
        object.generateConvexHull = readFlag(element->first_node(vocab::kGenerateConvexHull));
        if (const XmlNode* module = element->first_node(vocab::kUpdateModule)) object.behaviour = readBehaviour(module);
        current = nullptr;
        return object;
    }

    // The optional "title" and "sky" elements of the root.
    // A title or sky the game cannot use is left out with one warning; the checker lists each problem.
    void readPresentation(const XmlNode* root, LevelDescription& level) {
        // Length is counted in characters of the trimmed text, but the untrimmed text is stored;
        // the presentation trims it later.
        if (const XmlNode* title = root->first_node(vocab::kTitle)) {
            level.title = nodeText(title);
            const std::size_t length = countUtf8Characters(trimmedText(level.title));
            if (length > kMaxTitleLength) {
                // A title over the limit is cleared in both modes; strict reads only warn, and
                // collecting reads also list the problem.
                beginDecoration(errors::kPlayedWithoutTitle);
                fail(std::string(errors::kTitleTooLong) + " (" + std::to_string(length) + ")");
                if (endDecoration()) level.title.clear();
            }
        }
        const XmlNode* sky = root->first_node(vocab::kSky);
        if (!sky) return;
        const std::string where = label("", vocab::kSky);
        SkyDescription colours;
        beginDecoration(errors::kPlayedWithoutSky);
        colours.zenith = readColour(sky, vocab::kZenith, where);
        colours.horizon = readColour(sky, vocab::kHorizon, where);
        colours.ground = readColour(sky, vocab::kGround, where);
        // All three colours are read even after one fails, so the checker sees every problem; any
        // failure leaves the whole sky out.
        if (!endDecoration()) level.sky = colours;
    }

    // The optional "hints": each usable "hint" is kept; a bad one is left out with one warning.
    void readHints(const XmlNode* root, LevelDescription& level) {
        const XmlNode* hints = root->first_node(vocab::kHints);
        if (!hints) return;
        int index = 0;
        for (const XmlNode* element = hints->first_node(); element; element = element->next_sibling()) {
            if (element->type() != rapidxml::node_element) continue;
            // Hints are numbered from 0 among element children, counting the ones left out, so the
            // numbers match the file.
            const std::string where = label("", vocab::kHints) + " " + std::to_string(index++) + ": ";
            // Each hint is its own decoration, so a bad one drops only that hint.
            beginDecoration(errors::kHintLeftOut);
            const std::string name(element->name(), element->name_size());
            if (name != vocab::kHint) {
                fail(where + "<" + shownText(name.data(), name.size()) + "> is not a <" + vocab::kHint + ">");
                // Closed before continue, so the next hint starts with decorating off and its own
                // broken flag.
                endDecoration();
                continue;
            }
            HintDescription hint = readHint(element, where);
            if (!endDecoration()) level.hints.push_back(std::move(hint));
        }
    }

    // The optional <times gold silver bronze/>: usable only whole and in order.
    void readMedalTimes(const XmlNode* root, LevelDescription& level) {
        const XmlNode* element = root->first_node(vocab::kTimes);
        if (!element) return;
        const std::string where = label("", vocab::kTimes);
        beginDecoration(errors::kMedalTimesLeftOut);
        MedalTimes times;
        times.gold = readAttributeNumber(element, vocab::kGold, where);
        times.silver = readAttributeNumber(element, vocab::kSilver, where);
        times.bronze = readAttributeNumber(element, vocab::kBronze, where);
        // The time check runs only when all three attributes read cleanly, so a missing one gives
        // one message, not a second one about the times.
        if (!decorationBroken)
            if (const char* problem = medalTimesProblem(times)) fail(where + ": " + problem);
        if (!endDecoration()) level.medals = times;
    }

    // Unlike readNumber, trailing text here is a failure, not a warning. A missing or unparsable
    // attribute returns 0 and breaks the decoration.
    float readAttributeNumber(const XmlNode* element, const char* name, const std::string& where) {
        const auto* attribute = element->first_attribute(name);
        if (!attribute) {
            fail(where + " attribute " + name + errors::kIsMissing);
            return 0.0f;
        }
        // Copied, so parsing sees only the attribute's own bytes.
        const std::string written(attribute->value(), attribute->value_size());
        float value = 0.0f;
        const char* end = nullptr;
        const char* error = parseLevelFloat(written.c_str(), value, &end);
        while (!error && isXmlSpace(*end)) ++end;
        if (error || *end) fail(where + " attribute " + name + errors::kIsNotANumber + shownText(written.data(), written.size()));
        return value;
    }

    HintDescription readHint(const XmlNode* element, const std::string& where) {
        HintDescription hint;
        hint.pos = readVec3(element, vocab::kPos, where, glm::vec3(0.0f));
        hint.size = readVec3(element, vocab::kSize, where, glm::vec3(0.0f));
        // The first bad component ends this loop, the position checked before the size on each
        // axis, so it gives at most one problem.
        for (int i = 0; i < 3; ++i) {
            // also refuses inf and nan, which no position is ever inside
            if (!(std::abs(hint.pos[i]) <= std::numeric_limits<float>::max())) {
                fail(label(where, vocab::kPos) + errors::kHintNotFinite);
                break;
            }
            // Each edge must be positive and finite; zero, negative, inf and nan are refused.
            if (!(hint.size[i] > 0.0f && hint.size[i] <= std::numeric_limits<float>::max())) {
                fail(label(where, vocab::kSize) + errors::kHintEmptyBox);
                break;
            }
        }
        // A missing text is reported by readText; a present text that is only white space is
        // refused next, so each case gives one message.
        hint.text = trimmedText(readText(element, vocab::kText, where));
        if (element->first_node(vocab::kText) && hint.text.empty()) fail(label(where, vocab::kText) + errors::kHintNoText);
        // Characters of the trimmed text, counted before placeholders are filled.
        const std::size_t length = countUtf8Characters(hint.text);
        if (length > kMaxHintLength)
            fail(label(where, vocab::kText) + errors::kHintTooLong + std::to_string(length) + ")");
        if (const std::optional<std::string> unknown = firstUnknownPrompt(hint.text))
            fail(label(where, vocab::kText) + errors::kHintUnknownPlaceholder + shownText(unknown->data(), unknown->size()));
        // done is optional; when present, its trimmed text must name an action.
        if (const XmlNode* done = element->first_node(vocab::kDone)) {
            hint.done = trimmedText(nodeText(done));
            if (!promptActionFromName(hint.done))
                fail(label(where, vocab::kDone) + errors::kHintUnknownAction + shownText(hint.done.data(), hint.done.size()));
        }
        return hint;
    }

    // Resets the broken flag for each part. endDecoration must follow on every path, including the
    // early continue in readHints, or later failures would still be softened.
    void beginDecoration(const char* consequence) {
        decorating = true;
        decorationBroken = false;
        decorationConsequence = consequence;
    }

    // True when the decoration is left out.
    bool endDecoration() {
        decorating = false;
        return decorationBroken;
    }

    // A missing colour breaks the decoration through readVec3. An out-of-range component returns
    // black, and the sky is then left out.
    glm::vec3 readColour(const XmlNode* parent, const char* name, const std::string& where) {
        const glm::vec3 colour = readVec3(parent, name, where, glm::vec3(0.0f));
        for (int i = 0; i < 3; ++i) {
            // also refuses nan, which compares false both ways
            if (!(colour[i] >= 0.0f && colour[i] <= 1.0f)) {
                fail(label(where, name) + errors::kNotAColour);
                return glm::vec3(0.0f);
            }
        }
        return colour;
    }

    // Reads only the parameters of its kind, each of them required. Unknown text keeps kind
    // Unknown with no problem raised here.
    BehaviourDescription readBehaviour(const XmlNode* module) {
        BehaviourDescription behaviour;
        const std::string where = label("", vocab::kUpdateModule);
        const auto* type = module->first_attribute(vocab::kType);
        if (!type) {
            fail(where + " attribute " + vocab::kType + errors::kIsMissing);
            return behaviour;
        }
        behaviour.type.assign(type->value(), type->value_size());
        behaviour.kind = behaviourKindFromType(behaviour.type);
        switch (behaviour.kind) {
        case BehaviourKind::PointLight:
            behaviour.quadratic = readNumber(module, vocab::kQuadratic, where, 0.0f);
            behaviour.linear = readNumber(module, vocab::kLinear, where, 0.0f);
            behaviour.constant = readNumber(module, vocab::kConstant, where, 0.0f);
            behaviour.color = readVec3(module, vocab::kColor, where, glm::vec3(0.0f));
            // Required, yet only "true" switches orbiting on.
            behaviour.rotating = readRequiredFlag(module, vocab::kRotating, where);
            behaviour.speed = readNumber(module, vocab::kSpeed, where, 0.0f);
            behaviour.radius = readNumber(module, vocab::kRadius, where, 0.0f);
            behaviour.axis = readVec3(module, vocab::kAxis, where, glm::vec3(0.0f));
            break;
        case BehaviourKind::RotatingObject:
            behaviour.speed = readNumber(module, vocab::kSpeed, where, 0.0f);
            behaviour.radius = readNumber(module, vocab::kRadius, where, 0.0f);
            behaviour.axis = readVec3(module, vocab::kAxis, where, glm::vec3(0.0f));
            break;
        default:
            break;  // the other kinds read nothing of their own
        }
        return behaviour;
    }
};

}  // namespace

// Strict: the first problem throws LevelLoadError, and softened problems still collect in the
// level's warnings.
LevelDescription readLevel(const std::string& xmlText, const std::string& path) {
    return Reader(path, nullptr).read(xmlText);
}

// Collecting: fail never throws outside a decoration or inside one; softened and decoration
// messages appear in both the problems and the level's warnings.
LevelDescription readLevel(const std::string& xmlText, const std::string& path, std::vector<std::string>& problems) {
    return Reader(path, &problems).read(xmlText);
}
