// Reading level files into descriptions: values, the exact error messages of bad
// files, and hostile input (garbage, deep nesting, huge files). No GL needed.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include "bad_levels.h"
#include "level_helpers.h"
#include "world/LevelReader.h"

namespace {

using leveltest::fixtureText;
using leveltest::levelWith;
using leveltest::objectXml;

// Runs the strict reader and turns its outcome into one string, so a test can compare a whole
// message with EXPECT_EQ. It gives the LevelLoadError text when reading stops, or the marker "(no
// error)" when readLevel returns. Any other exception type passes through and fails the test.
std::string readError(const std::string& text, const std::string& path) {
    try {
        // The returned description is dropped; only whether this call throws matters here.
        readLevel(text, path);
    } catch (const LevelLoadError& error) {
        return error.what();
    }
    return "(no error)";
}

// The behaviours fixture holds five objects in a fixed order: start point, point light, rotating
// crate, death zone and tessarite. Objects are therefore picked by index, and each field is
// checked against the value written in the fixture.
TEST(LevelReader, ReadsEveryValueOfEveryBehaviourKind) {
    const LevelDescription level = readLevel(fixtureText("behaviours.xml"), "behaviours.xml");
    ASSERT_EQ(level.objects.size(), 5u);

    const LevelObjectDescription& start = level.objects[0];
    EXPECT_EQ(start.index, 0);
    EXPECT_EQ(start.name, "null");
    EXPECT_EQ(start.shader, "None");
    // With the shader "None" this object is expected to want no model, unlike the crate below with
    // a real shader.
    EXPECT_FALSE(start.wantsModel());
    ASSERT_TRUE(start.behaviour);
    EXPECT_EQ(start.behaviour->kind, BehaviourKind::PlayerStartPoint);

    const BehaviourDescription& light = *level.objects[1].behaviour;
    EXPECT_EQ(light.kind, BehaviourKind::PointLight);
    // EXPECT_FLOAT_EQ allows a few units in the last place, so the decimal written in the file and
    // the float literal here only need to round to nearly the same value.
    EXPECT_FLOAT_EQ(light.quadratic, 0.032f);
    EXPECT_FLOAT_EQ(light.linear, 0.09f);
    EXPECT_FLOAT_EQ(light.constant, 1.0f);
    EXPECT_EQ(light.color, glm::vec3(1.0f, 0.5f, 0.25f));
    EXPECT_TRUE(light.rotating);
    EXPECT_FLOAT_EQ(light.speed, 30.0f);
    EXPECT_FLOAT_EQ(light.radius, 4.0f);
    EXPECT_EQ(light.axis, glm::vec3(0, 1, 0));

    const LevelObjectDescription& spinner = level.objects[2];
    EXPECT_EQ(spinner.name, "lvcrate");
    EXPECT_EQ(spinner.pos, glm::vec3(3, 1, 0));
    // The key joins name and shader with nothing between them, "lvcrate" + "LambertPhong". The
    // path uses the name both as the folder and as the file stem under models/.
    EXPECT_EQ(spinner.modelKey(), "lvcrateLambertPhong");
    EXPECT_EQ(spinner.modelPath(), "models/lvcrate/lvcrate.obj");
    ASSERT_TRUE(spinner.boxSize);
    EXPECT_EQ(*spinner.boxSize, glm::vec3(1, 1, 1));
    EXPECT_EQ(spinner.behaviour->kind, BehaviourKind::RotatingObject);
    EXPECT_FLOAT_EQ(spinner.behaviour->speed, 45.0f);
    EXPECT_FLOAT_EQ(spinner.behaviour->radius, 2.0f);

    EXPECT_EQ(level.objects[3].behaviour->kind, BehaviourKind::DeathZone);
    EXPECT_EQ(*level.objects[3].boxSize, glm::vec3(100, 2, 100));
    EXPECT_EQ(level.objects[4].behaviour->kind, BehaviourKind::Tessarite);
    EXPECT_FLOAT_EQ(level.objects[4].weight, 1.0f);
    // Of the five objects, only the start point yields a player start, at (0, 1, 0).
    EXPECT_EQ(level.playerStartPoints(), std::vector<glm::vec3>{glm::vec3(0, 1, 0)});
}

TEST(LevelReader, AnEmptyElementListGivesNoObjects) {
    const LevelDescription level = readLevel(fixtureText("empty_elements.xml"), "empty_elements.xml");
    EXPECT_TRUE(level.objects.empty());
    // hasObjectList tells a present but empty <elements> apart from a file that has none.
    EXPECT_TRUE(level.hasObjectList);
}

TEST(LevelReader, OnlyTheExactTextTrueSwitchesAFlagOn) {
    const LevelDescription level = readLevel(fixtureText("convex_hull_flags.xml"), "convex_hull_flags.xml");
    ASSERT_EQ(level.objects.size(), 5u);
    EXPECT_FALSE(level.objects[0].generateConvexHull);  // "True"
    EXPECT_FALSE(level.objects[1].generateConvexHull);  // "1"
    // Objects 2 and 3 both switch the flag on, one with a box size and one without, so the flag
    // does not depend on the box.
    EXPECT_TRUE(level.objects[2].generateConvexHull);
    EXPECT_TRUE(level.objects[2].boxSize);
    EXPECT_TRUE(level.objects[3].generateConvexHull);
    EXPECT_FALSE(level.objects[3].boxSize);
}

TEST(LevelReader, OffsetAndRotationAreKeptAsWritten) {
    // The path argument only shows up in error messages, so any name serves where no error is
    // expected.
    EXPECT_EQ(readLevel(fixtureText("offset_start.xml"), "x").offset, glm::vec3(1, 0, 0));
    const LevelDescription level = readLevel(fixtureText("rotation.xml"), "x");
    const LevelObjectDescription& turned = level.objects.at(0);
    EXPECT_EQ(turned.rot, glm::vec3(0, 90, 0));  // degrees; the loader converts
    EXPECT_EQ(turned.pos, glm::vec3(1, 2, 3));
}

TEST(LevelReader, TheLaterStartPointIsTheLastInTheList) {
    const LevelDescription level = readLevel(fixtureText("two_starts.xml"), "two_starts.xml");
    const std::vector<glm::vec3> expected{glm::vec3(2, 0, 0), glm::vec3(5, 1, -3)};
    // With two start points the list keeps file order, so the later one comes last.
    EXPECT_EQ(level.playerStartPoints(), expected);
}

TEST(LevelReader, AnUnknownBehaviourKindIsKeptAsUnknown) {
    const LevelDescription level = readLevel(fixtureText("unknown_type.xml"), "unknown_type.xml");
    ASSERT_TRUE(level.objects.at(0).behaviour);
    EXPECT_EQ(level.objects[0].behaviour->kind, BehaviourKind::Unknown);
    // The raw type text is kept beside Unknown, so a caller can still say which type was not
    // recognised.
    EXPECT_EQ(level.objects[0].behaviour->type, "Rotating");
}

TEST(LevelReader, TextAfterANumberIsIgnored) {
    // In "2kg" the trailing text is dropped and the leading number 2 is kept; the strict read does
    // not stop on it.
    EXPECT_FLOAT_EQ(readLevel(fixtureText("weight_2kg.xml"), "x").objects.at(0).weight, 2.0f);
}

TEST(LevelReader, TextsAreTakenExactlyWithEntitiesDecoded) {
    // Leading and trailing spaces survive, and the &amp; entity comes out as a single &.
    const LevelDescription level = readLevel(levelWith(objectXml(" a&amp;b ", "None")), "x");
    EXPECT_EQ(level.objects.at(0).name, " a&b ");
    // An empty name and an empty shader are accepted and kept as they are, not refused.
    const LevelDescription empty = readLevel(levelWith(objectXml("", "")), "x");
    EXPECT_EQ(empty.objects.at(0).name, "");
    EXPECT_EQ(empty.objects.at(0).shader, "");
}

TEST(LevelReader, ObjectElementNamesAndTheRootNameDoNotMatter) {
    // The root is <anything> and the objects are <a> and <b>. Both objects are still read, so the
    // reader finds objects as the children of <elements>, whatever their tag names.
    const std::string text = "<anything><offset><x>0</x><y>0</y><z>0</z></offset><elements>" +
                             std::string("<a>") + leveltest::objectBody("null", "None") + "</a>" + "<b>" +
                             leveltest::objectBody("null", "None") + "</b>" + "</elements></anything>";
    EXPECT_EQ(readLevel(text, "x").objects.size(), 2u);
}

// Cases cover leading whitespace, trailing text, hex floats, inf and nan in both cases, bare signs
// and exponents, and values beyond or near the ends of the float range. Each case takes whichever
// branch std::stof itself takes.
TEST(LevelReader, NumbersAreReadExactlyLikeStof) {
    const std::vector<std::string> texts = {"0",     "2.5",   "  -3",   "+4e2", "2kg",  "1.5.5", ".5",    "5.",
                                            "1e60",  "-1e60", "1e-50",  "1e-40", "inf",  "-inf", "nan",   "INF",
                                            "0x1p3", "abc",   "",       " ",    "e5",   "-",     "\t7\n", "3e",
                                            "1e38",  "3.4028235e38", "3.5e38"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("text: \"" + text + "\"");
        // The preset value means a success path that never writes its output would not match
        // stof's result.
        float ours = -12345.0f;
        // A null return means success; otherwise the returned text names the failure, and it is
        // compared with the exception stof throws for the same text.
        const char* error = parseLevelFloat(text.c_str(), ours);
        try {
            const float expected = std::stof(text);
            ASSERT_EQ(error, nullptr);
            // NaN never equals itself, so that case is checked with isnan instead of EXPECT_EQ.
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(ours));
            else
                EXPECT_EQ(ours, expected);
        } catch (const std::invalid_argument&) {
            // The collecting reader's messages quote these exact texts (see "invalid stof
            // argument" further down), so they must stay fixed.
            EXPECT_STREQ(error, "invalid stof argument");
        } catch (const std::out_of_range&) {
            EXPECT_STREQ(error, "stof argument out of range");
        }
    }
}

// Each fixture is read with its own name as the path, so the stored message already contains that
// name.
TEST(LevelReader, BadFixtureFilesStopWithTheirExactMessage) {
    for (const leveltest::BadLevelFixture& bad : leveltest::kBadLevelFixtures) {
        SCOPED_TRACE(bad.fixture);
        EXPECT_EQ(readError(fixtureText(bad.fixture), bad.fixture), bad.message);
    }
}

// Generated documents carry only the tail of the message. The reader puts the path and ": " in
// front, so the expectation adds the same prefix.
TEST(LevelReader, BadDocumentsStopWithTheirExactMessage) {
    for (const leveltest::BadLevel& bad : leveltest::badLevels()) {
        SCOPED_TRACE(bad.name);
        EXPECT_EQ(readError(bad.text, "level/bad.xml"), "level/bad.xml: " + bad.message);
    }
}

// When a model is wanted, names with a slash, a backslash, a lone "..", or a NUL made by &#0; are
// refused. Dots inside the name or at its start, a lone ".", and non-ASCII UTF-8 bytes all pass.
// With shader None the name is not checked, since "a/b" passes.
TEST(LevelReader, ModelNamesMustStayInsideTheModelsFolder) {
    struct Case {
        std::string name, shader;
        bool accepted;
    };
    const Case cases[] = {
        {"crate", "LambertPhong", true},      {"../crate", "LambertPhong", false},
        {"a/b", "LambertPhong", false},       {"a\\b", "LambertPhongNormal", false},
        {"..", "Phong", false},               {"crate..old", "LambertPhong", true},
        {"crate..v2", "LambertPhong", true},  {"..crate", "Phong", true},
        {".", "Phong", true},
        {"a/b", "None", true},                {"null", "LambertPhong", true},
        {"a&#0;b", "LambertPhong", false},    {"\xc3\xa9t\xc3\xa9", "LambertPhong", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.shader);
        const std::string error = readError(levelWith(objectXml(c.name, c.shader)), "x.xml");
        if (c.accepted)
            EXPECT_EQ(error, "(no error)");
        else
            EXPECT_NE(error.find("is not a plain model name"), std::string::npos) << error;
    }
}

TEST(LevelReader, AFileThatCannotBeOpenedIsALoadError) {
    try {
        readLevelText("no/such/level.xml");
        FAIL() << "no error";
    } catch (const LevelLoadError& error) {
        // Unlike parse errors, this message carries no "path: " prefix; the path comes last,
        // exactly as it was given.
        EXPECT_STREQ(error.what(), "cannot open file no/such/level.xml");
    }
    // A folder can be opened as a path, but reading it must still end in a LevelLoadError rather
    // than an empty text.
    EXPECT_THROW(readLevelText(leveltest::fixtureDir()), LevelLoadError);  // a folder
    EXPECT_EQ(readLevelText(std::string(RIFT_FIXTURE_DIR) + "/levels/empty_elements.xml"),
              fixtureText("empty_elements.xml"));
}

TEST(LevelReader, CollectingReaderReportsEveryProblemAndReadsOn) {
    std::vector<std::string> problems;
    // This overload collects problems instead of throwing and keeps reading. The two messages come
    // in object order, each with the path, the object index and the object name.
    const LevelDescription level = readLevel(fixtureText("check_broken.xml"), "b.xml", problems);
    EXPECT_TRUE(level.hasObjectList);
    EXPECT_EQ(level.objects.size(), 12u);
    const std::vector<std::string> expected = {
        "b.xml: object 0 (lvcrate): <weight> is not a number: abc (invalid stof argument)",
        "b.xml: object 1 (lvcrate): <rot> is missing",
    };
    EXPECT_EQ(problems, expected);
    // readCleanly records, for each object, whether its fields were read without a problem.
    EXPECT_FALSE(level.objects[0].readCleanly);
    EXPECT_TRUE(level.objects[2].readCleanly);
    EXPECT_EQ(level.objects[2].shader, "Phong");  // read on after the broken objects
}

// ---- hostile input ----

int treeDepth(const rapidxml::xml_node<char>* node) {
    // Counts element levels below the node and skips text, comments and other node kinds. For a
    // document holding <root><a/></root>, root gives 1 + depth(a) = 1, and the document gives 1 +
    // 1 = 2.
    int deepest = 0;
    for (auto* child = node->first_node(); child; child = child->next_sibling())
        if (child->type() == rapidxml::node_element) deepest = std::max(deepest, 1 + treeDepth(child));
    return deepest;
}

TEST(LevelReader, DeeplyNestedDocumentsAreRefusedBeforeParsing) {
    // Deep enough to overflow the stack of a recursive parser.
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    // Each "<a>" is 3 bytes long, so the 65th opening tag starts at byte 64 × 3 = 192. That is
    // where nesting first goes past the limit of 64, and the text is refused there without being
    // parsed.
    EXPECT_EQ(readError(text, "deep.xml"),
              "deep.xml: not well-formed XML at line 1 (byte 192): elements nested deeper than 64 levels");

    // This is 200000 copies of "<b " that never close a tag; the test only asks that some error is
    // reported.
    std::string unclosed(depth * 3, 'x');
    for (int i = 0; i < depth; ++i) unclosed.replace(i * 3, 3, "<b ");
    EXPECT_NE(readError(unclosed, "deep.xml"), "(no error)");

    auto nested = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += "<n>";
            close = "</n>" + close;
        }
        return open + close;
    };
    // At exactly kMaxElementDepth levels the scan passes and reading goes on until it fails on the
    // missing <offset>, so the limit is inclusive. One more level is refused.
    EXPECT_EQ(readError(nested(kMaxElementDepth), "ok.xml"), "ok.xml: <offset> is missing");
    EXPECT_NE(readError(nested(kMaxElementDepth + 1), "ok.xml").find("nested deeper than 64"), std::string::npos);
}

// Random documents built from the pieces that change nesting; wherever the parser
// accepts one, the depth scan must not see less nesting than the parser built.
TEST(LevelReader, DepthScanNeverSeesLessNestingThanTheParser) {
    // Several pieces put '<' or '>' inside quotes, comments, CDATA, processing instructions or a
    // DOCTYPE, where counting angle brackets alone would go wrong. Others are stray or malformed
    // markers.
    const std::vector<std::string> pieces = {
        "<a>", "</a>", "<b x='1'>", "<c y=\"/>\"/>", "<d/>", "text", "/>", "<!-- <e> -->", "<![CDATA[<f>]]>",
        "<?pi <g> ?>", "<?>", "<!-->", "<!DOCTYPE r [<!ELEMENT r ANY>]>", "&amp;", " ", "\n", "<h\tz = '>' >", "<!x>", "</a >"};
    // The fixed seed builds the same 20000 documents on every run, so a failure can be reproduced.
    std::mt19937 random(1234);
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string body = "<root>";
        const int count = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) body += pieces[random() % pieces.size()];
        // Close whatever is still open: the parser does not match closing names.
        for (int closers = 0; closers < 32; ++closers) {
            std::string text = body;
            for (int i = 0; i < closers; ++i) text += "</a>";
            // rapidxml parses in place, so it needs its own writable, zero-terminated copy of the
            // text.
            std::vector<char> buffer(text.begin(), text.end());
            buffer.push_back('\0');
            rapidxml::xml_document<char> document;
            try {
                document.parse<0>(buffer.data());
            } catch (const rapidxml::parse_error&) {
                continue;
            }
            ++accepted;
            // Counting more levels than the parser built would only make the scan stricter, so
            // only counting fewer fails. The second argument, 1 << 20, is far above the roughly 32
            // levels these documents can reach.
            ASSERT_GE(scanElementDepth(text.c_str(), 1 << 20), treeDepth(&document)) << text;
            break;
        }
    }
    // Stops the test from passing without checking anything if the parser comes to reject nearly
    // every generated document.
    EXPECT_GT(accepted, 500);  // the table above must keep producing documents the parser accepts
}

TEST(LevelReader, AHundredThousandObjectsAreRead) {
    std::string objects;
    const std::string one = "<o>" + leveltest::objectBody("crate", "LambertPhong") + "</o>\n";
    // Reserving once avoids repeated reallocation while the text of 100000 objects is built.
    objects.reserve(one.size() * 100000);
    for (int i = 0; i < 100000; ++i) objects += one;
    const LevelDescription level = readLevel(levelWith(objects), "big.xml");
    ASSERT_EQ(level.objects.size(), 100000u);
    // Indexes count from 0 in document order, so the last of 100000 objects is 99999.
    EXPECT_EQ(level.objects.back().index, 99999);
}

// The committed fuzz corpus (garbage, damaged copies of good files, the inputs that
// once found faults): each reads without a crash, and the strict read fails exactly
// when the lenient read reports a problem, with that problem's text.
TEST(LevelReader, TheFuzzCorpusReadsStrictlyExactlyWhenLenientlyClean) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(RIFT_SOURCE_DIR) + "/fuzz/corpus/level")) {
        // Corpus files are read as raw bytes, since many are not valid text.
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        std::vector<std::string> problems;
        // The same bytes are read twice: once leniently, collecting every problem, and once
        // strictly.
        const LevelDescription lenient = readLevel(text, "fuzz.xml", problems);
        const std::string strictError = readError(text, "fuzz.xml");
        // What the game only warns about (text after a number, a bad title or sky) does not stop it.
        std::vector<std::string> stopping;
        // A problem that also appears in the lenient result's warnings is one the game only warns
        // about. All the others are stopping problems.
        for (const std::string& problem : problems)
            if (std::find(lenient.warnings.begin(), lenient.warnings.end(), problem) == lenient.warnings.end())
                stopping.push_back(problem);
        if (stopping.empty()) {
            EXPECT_EQ(strictError, "(no error)");
        } else {
            // The strict reader stops at the first stopping problem, so its message must equal the
            // first one in collected order.
            EXPECT_EQ(strictError, stopping.front());
        }
    }
    // Stops the loop from passing with no files when the corpus folder is empty or in the wrong
    // place.
    EXPECT_GT(files, 100) << "the corpus is missing";
}

}  // namespace

// The medal times: whole and rising, or left out with a warning (the level still plays).
TEST(LevelReader, MedalTimesAreReadOrLeftOutWithAWarning) {
    // Inserts the element just before <elements>, so an empty string gives a level with no <times>
    // at all.
    const auto withTimes = [](const std::string& element) {
        std::string level = levelWith(objectXml("crate", "LambertPhong"));
        level.insert(level.find("<elements>"), element);
        return level;
    };
    const LevelDescription good = readLevel(withTimes("<times gold=\"40\" silver=\"50.5\" bronze=\"70\"/>"), "a.xml");
    ASSERT_TRUE(good.medals);
    // Exact float comparison holds here because 40, 50.5 and 70 are all exactly representable.
    EXPECT_EQ(good.medals->gold, 40.0f);
    EXPECT_EQ(good.medals->silver, 50.5f);
    EXPECT_EQ(good.medals->bronze, 70.0f);
    EXPECT_TRUE(good.warnings.empty());
    EXPECT_FALSE(readLevel(withTimes(""), "a.xml").medals);

    const char* bad[] = {
        "<times gold=\"50\" silver=\"40\" bronze=\"70\"/>",   // out of order
        "<times gold=\"40\" silver=\"40\" bronze=\"70\"/>",   // two equal
        "<times gold=\"-1\" silver=\"40\" bronze=\"70\"/>",   // not positive
        "<times gold=\"40\" bronze=\"70\"/>",                 // one missing
        "<times gold=\"forty\" silver=\"50\" bronze=\"70\"/>",  // no number
        "<times gold=\"40s\" silver=\"50\" bronze=\"70\"/>",  // text after it
    };
    // Each bad variant still reads without throwing, with no medals and one warning. The
    // collecting reader must also list it as a problem.
    for (const char* element : bad) {
        const LevelDescription level = readLevel(withTimes(element), "a.xml");
        EXPECT_FALSE(level.medals) << element;
        ASSERT_EQ(level.warnings.size(), 1u) << element;
        EXPECT_NE(level.warnings[0].find("without medal times"), std::string::npos) << level.warnings[0];
        std::vector<std::string> problems;
        readLevel(withTimes(element), "a.xml", problems);
        EXPECT_FALSE(problems.empty()) << "the checker names it: " << element;
    }
}
