// Bad level files, one table for two tests: the reader must stop each with its exact
// message (level_reader_test), and the real game must refuse the ones marked for it
// with exit code 65 and that message in one critical line (robustness_level_test).
#pragma once
#include <random>
#include <string>
#include <vector>

#include "level_helpers.h"

namespace leveltest {

// One row of the table that badLevels returns: a file body that the reader must refuse, and the
// exact words of that refusal.
struct BadLevel {
    // The label the tests print for the row; it says in words what is wrong with the text.
    const char* name;
    // The whole file handed to the reader. It is a std::string rather than a C string because
    // several rows hold NUL bytes. For example, the "a NUL byte" row is built with an explicit
    // length of 16, which keeps the zero at byte 7 that a plain literal would end on.
    std::string text;
    std::string message;  // the reader's whole error after "<path>: "
    bool alsoInTheGame;   // one of each kind of fault; every game run costs seconds
};

// Fixture files under tests/fixtures/levels that stop the reader and the loader alike.
struct BadLevelFixture {
    // A file name under tests/fixtures/levels. The same name also opens its message, because the
    // file is read under that name.
    const char* fixture;
    const char* message;  // the whole error when the file is read under its own name
};

// Unlike the BadLevel rows, each of these messages keeps the file-name prefix, for example
// "missing_pos.xml: object 0 (crate): <pos> is missing". The object numbers count from 0, so
// "object 1" in the weight rows is the second object in that file.
inline constexpr BadLevelFixture kBadLevelFixtures[] = {
    {"bad_weight_abc.xml", "bad_weight_abc.xml: object 1 (crate): <weight> is not a number: abc (invalid stof argument)"},
    {"bad_weight_1e60.xml",
     "bad_weight_1e60.xml: object 1 (crate): <weight> is out of range: 1e60 (stof argument out of range)"},
    {"missing_pos.xml", "missing_pos.xml: object 0 (crate): <pos> is missing"},
    {"model_traversal.xml",
     "model_traversal.xml: object 0 (../lvcrate): <name> is not a plain model name (no '/', '\\' or NUL, and not the path component '..'): "
     "../lvcrate"},
    {"not_well_formed.xml",
     "not_well_formed.xml: not well-formed XML: <object> opened at line 5 is never closed (the file ends at line 7: "
     "unexpected end of data)"},
};

// Returns `size` bytes drawn from a Mersenne Twister seeded with `seed`. The same seed gives the
// same bytes on every run, which lets the table name an exact place, such as byte 159 for seed 2
// with NUL allowed. A size of 0 gives an empty string.
inline std::string randomBytes(size_t size, unsigned seed, bool allowNul) {
    // The raw output sequence of std::mt19937 is fixed by the C++ standard, so the bytes and the
    // expected messages do not depend on the platform.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        // Keeps the low 8 bits of each 32-bit draw. When NUL is not allowed, a zero byte is drawn
        // again until it is non-zero, so the result then holds no zero at all.
        do byte = static_cast<char>(random() & 0xff);
        while (!allowNul && byte == '\0');
    }
    return bytes;
}

// A level whose element list holds `depth` nested elements.
inline std::string nestedLevel(int depth) {
    // Builds a level that is well-formed apart from its depth. The prefix is 58 bytes long, so the
    // first <a> starts at byte 58 and each <a> takes 3 bytes. The 63rd <a> starts at byte 58 + 62
    // * 3 = 244 and would be element depth 65, with level as 1 and elements as 2. That is where
    // the expected message "byte 244: elements nested deeper than 64 levels" points.
    std::string text = "<level><offset><x>0</x><y>0</y><z>0</z></offset><elements>";
    // All the openings come first and all the closings after them, so the tags match and only the
    // nesting limit can stop the reader.
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text + "</elements></level>";
}

inline std::vector<BadLevel> badLevels() {
    const std::string good = fixtureText("behaviours.xml");
    // The three children of a zero vector, reused for the offset, rotation axis and light colour
    // in the rows below.
    const std::string vec = "<x>0</x><y>0</y><z>0</z>";
    const std::string offset = "<offset>" + vec + "</offset>";
    // Each message is the reader's error without the path prefix. Values are quoted as the reader
    // shows them: in the long-weight row the newline and the 0x01 byte appear as \x0a\x01, and the
    // 100 w's are cut to 58, followed by "...".
    return {
        {"empty", "", "no root element", true},
        {"only white space", "  \n\t\n", "no root element", true},
        {"only a comment", "  <!-- only a comment -->  ", "no root element", false},
        {"only the declaration", "<?xml version=\"1.0\"?>", "no root element", false},
        {"plain text", "hello", "not well-formed XML at line 1 (byte 0): expected <", false},
        {"cut after an opening tag", "<level>\n<offset>",
         "not well-formed XML: <offset> opened at line 2 is never closed (the file ends at line 2: unexpected end of data)",
         false},
        {"an element never closed", "<level><offset></level>",
         "not well-formed XML: <offset> opened at line 1 is never closed (the file ends at line 1: unexpected end of data)",
         false},
        {"an attribute without quotes", "<level><a x=1/></level>",
         "not well-formed XML at line 1 (byte 12): expected ' or \"", false},
        {"a character entity beyond Unicode", "<level>&#xFFFFFFFF;</level>",
         "not well-formed XML at line 1 (byte 7): invalid numeric character entity", false},
        {"a NUL byte", std::string("<level>\0</level>", 16),
         "not well-formed XML at line 1 (byte 7): NUL character", false},
        {"a good level cut in the middle", good.substr(0, good.size() / 2),
         "not well-formed XML: <object> opened at line 33 is never closed (the file ends at line 36: expected >)", true},
        {"a good level cut inside a tag", good.substr(0, good.find("<elements>") + 5),
         "not well-formed XML: <level> opened at line 2 is never closed (the file ends at line 5: expected >)", true},
        {"binary", randomBytes(4096, 1, false), "not well-formed XML at line 1 (byte 0): expected <", true},
        {"binary with NUL bytes", randomBytes(4096, 2, true), "not well-formed XML at line 1 (byte 159): NUL character",
         true},
        {"a NUL byte inside a good level", good.substr(0, 200) + std::string(1, '\0') + good.substr(200),
         "not well-formed XML at line 5 (byte 200): NUL character", true},
        {"nested 100,000 deep", nestedLevel(100000),
         "not well-formed XML at line 1 (byte 244): elements nested deeper than 64 levels", true},
        {"five thousand opening brackets", std::string(5000, '<'), "not well-formed XML at line 1 (byte 5000): expected >",
         true},
        {"no offset", "<level><elements/></level>", "<offset> is missing", false},
        {"an offset without y", "<level><offset><x>0</x><z>0</z></offset><elements/></level>",
         "<offset><y> is missing", false},
        {"an offset that is not a number", "<level><offset><x>0</x><y>nope</y><z>0</z></offset><elements/></level>",
         "<offset><y> is not a number: nope (invalid stof argument)", false},
        {"an offset beyond the float range", "<l><offset><x>1e60</x><y>0</y><z>0</z></offset><elements/></l>",
         "<offset><x> is out of range: 1e60 (stof argument out of range)", true},
        {"no element list", "<level>" + offset + "</level>", "<elements> is missing", false},
        {"an object without a name", levelWith(objectWith("name", "")), "object 0: <name> is missing", false},
        {"an object without a shader", levelWith(objectWith("shader", "")), "object 0 (crate): <shader> is missing",
         false},
        {"a position without z", levelWith(objectWith("pos", "<pos><x>1</x><y>2</y></pos>")),
         "object 0 (crate): <pos><z> is missing", false},
        {"a rotation beyond the float range", levelWith(objectWith("rot", "<rot><x>1e39</x><y>0</y><z>0</z></rot>")),
         "object 0 (crate): <rot><x> is out of range: 1e39 (stof argument out of range)", false},
        {"an object without a scale", levelWith(objectWith("scale", "")), "object 0 (crate): <scale> is missing",
         false},
        {"an object without a weight", levelWith(objectWith("weight", "")), "object 0 (crate): <weight> is missing",
         false},
        {"a box shape without a size", levelWith(objectWith("extra", "<boxShape></boxShape>")),
         "object 0 (crate): <boxShape><size> is missing", false},
        {"a box size that is not a number",
         levelWith(objectWith("extra", "<boxShape><size><x>1</x><y>w</y><z>1</z></size></boxShape>")),
         "object 0 (crate): <boxShape><size><y> is not a number: w (invalid stof argument)", false},
        {"a behaviour without its kind", levelWith(objectWith("extra", "<updateModule/>")),
         "object 0 (crate): <updateModule> attribute xsi:type is missing", false},
        {"a rotating object without an axis",
         levelWith(objectWith("extra", "<updateModule xsi:type=\"RotatingObject\"><speed>1</speed><radius>1</radius>"
                                       "</updateModule>")),
         "object 0 (crate): <updateModule><axis> is missing", false},
        {"a rotating object whose speed is not a number",
         levelWith(objectWith("extra", "<updateModule xsi:type=\"RotatingObject\"><speed>fast</speed>"
                                       "<radius>1</radius><axis>" + vec + "</axis></updateModule>")),
         "object 0 (crate): <updateModule><speed> is not a number: fast (invalid stof argument)", false},
        {"a point light without its rotating flag",
         levelWith(objectWith("extra", "<updateModule xsi:type=\"PointLight\"><quadratic>1</quadratic>"
                                       "<linear>1</linear><constant>1</constant><color>" + vec +
                                       "</color><speed>1</speed><radius>1</radius><axis>" + vec +
                                       "</axis></updateModule>")),
         "object 0 (crate): <updateModule><rotating> is missing", false},
        {"a long weight with control bytes",
         levelWith(objectWith("weight", "<weight>\n\x01" + std::string(100, 'w') + "</weight>")),
         "object 0 (crate): <weight> is not a number: \\x0a\\x01" + std::string(58, 'w') +
             "... (invalid stof argument)",
         false},
        {"a model path that leaves models/", levelWith(objectXml("../../../etc", "LambertPhong")),
         "object 0 (../../../etc): <name> is not a plain model name (no '/', '\\' or NUL, and not the path component '..'): "
         "../../../etc", true},
    };
}

}  // namespace leveltest
