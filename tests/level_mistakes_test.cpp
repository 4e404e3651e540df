// The mistakes level authors make, each through `--check-level` and through the real game:
// what the check reports, whether the game plays (with a warning) or stops with 65.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "robustness_helpers.h"
#include "world/LevelReader.h"

namespace {

// The small level with `from` replaced by `to` at its first occurrence after `anchor`.
std::string smallLevelWith(const std::string& anchor, const std::string& from, const std::string& to) {
    // If `anchor` is absent, text.find(anchor) gives npos. The second find then also gives npos,
    // so the failure is reported and the text is returned unchanged.
    std::string text = robustness::smallLevel();
    const size_t at = text.find(from, text.find(anchor));
    if (at == std::string::npos) ADD_FAILURE() << "no " << from << " after " << anchor;
    else text.replace(at, from.size(), to);
    return text;
}

// Replaces "</offset>": it keeps that closing tag and puts a <sky> with the given zenith after it.
std::string skyWithZenith(const std::string& zenith) {
    return "</offset>\n<sky><zenith>" + zenith + "</zenith><horizon>" + robustness::vec("0.8", "0.7", "0.5") +
           "</horizon><ground>" + robustness::vec("0.1", "0.1", "0.1") + "</ground></sky>";
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// One author mistake, with what both the check and the game are expected to do about it.
struct LevelMistake {
    const char* name;
    std::string level;
    const char* checkReport;  // a problem line the check prints (empty: the check finds none)
    const char* checkWarning; // a warning line the check prints, or empty
    int gameExitCode;         // 0: the level plays; 65: refused
    const char* gameLine;     // the game's warning or critical line
};

}  // namespace

TEST(LevelMistakes, EachMistakeIsNamedByTheCheckAndTheGameWarnsOrStopsAsItMust) {
    const std::string cyrillic = "\xD0\x96";  // Ж: two bytes, one character
    // Some mistakes only warn and the game plays (exit code 0); others make the game refuse with
    // 65. A title of 61 Cyrillic letters takes 122 bytes and is too long. A title of 60 letters,
    // trimmed of the spaces around it, is 120 bytes and passes, because the limit counts
    // characters. Values the game never uses, such as the weight of an object with no shape or the
    // speed of a light that does not rotate, are only warnings from the check, and the game says
    // nothing about them.
    const LevelMistake cases[] = {
        {"a comma in a number", smallLevelWith("stoneblock", "<y>-0.5</y>", "<y>-1,5</y>"),
         "object 2 (stoneblock): <pos><y> at line 7 has text after the number: -1,5 (read as -1)", "", 0,
         "[warning] level/level01.xml: object 2 (stoneblock): <pos><y> at line 7 has text after the number"},
        {"a closing tag left out", smallLevelWith("gridblock", "</o>", ""),
         "not well-formed XML: <o> opened at line 8 is never closed (the file ends at line 16: unexpected end of data)",
         "", 65, "<o> opened at line 8 is never closed"},
        {"a sky colour out of range", smallLevelWith("</offset>", "</offset>", skyWithZenith(robustness::vec("1.5", "0", "0"))),
         "<sky><zenith> is not a colour (x, y, z each from 0 to 1); the level is played with a black sky", "", 0,
         "[warning] level/level01.xml: <sky><zenith> is not a colour (x, y, z each from 0 to 1); the level is played "
         "with a black sky"},
        {"a sky colour missing", smallLevelWith("</offset>", "</offset>", "</offset><sky><zenith></zenith></sky>"),
         "<sky><zenith><x> is missing; the level is played with a black sky", "", 0,
         "[warning] level/level01.xml: <sky><zenith><x> is missing; the level is played with a black sky"},
        {"a title of 61 characters", smallLevelWith("</offset>", "</offset>", "</offset><title>" + repeated(cyrillic, 61) + "</title>"),
         "<title> is longer than 60 characters (61); the level is played without its title", "", 0,
         "<title> is longer than 60 characters (61); the level is played without its title"},
        {"a title of 60 characters in 120 bytes",
         smallLevelWith("</offset>", "</offset>", "</offset><title>  " + repeated(cyrillic, 60) + " \n</title>"), "", "", 0,
         ""},
        {"a weight on an object without a shape", smallLevelWith("glowcyan", "<weight>0</weight>", "<weight>nan</weight>"),
         "", "object 6 (glowcyan): <weight> is not a finite number (not used by the game: the object has no collision shape)",
         0, ""},
        {"the speed of a light that does not rotate", smallLevelWith("PointLight", "<speed>0</speed>", "<speed>inf</speed>"),
         "", "object 1 (null): <updateModule><speed> is not a finite number (not used by the game: the light does not rotate)",
         0, ""},
        {"the speed of a rotating light",
         smallLevelWith("PointLight", "<rotating>false</rotating><speed>0</speed>", "<rotating>true</rotating><speed>nan</speed>"),
         "object 1 (null): <updateModule><speed> is not a finite number", "", 65,
         "[critical] level/level01.xml: object 1 (null): <updateModule><speed> is not a finite number"},
        {"a negative light colour", smallLevelWith("PointLight", "<color><x>1</x>", "<color><x>-1</x>"),
         "object 1 (null): <updateModule><color> has a negative component", "", 65,
         "<updateModule><color> has a negative component"},
        {"a model name that is a whole '..'", smallLevelWith("gridblock", "<name>crate</name>", "<name>..</name>"),
         "object 4 (..): <name> is not a plain model name (no '/', '\\' or NUL, and not the path component '..'): ..", "",
         65, "<name> is not a plain model name (no '/', '\\' or NUL, and not the path component '..')"},
    };
    for (const LevelMistake& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        folder.writeFile("level/level01.xml", c.level);

        // The level is first run through --check-level. The check must exit normally before its
        // exit code and output are looked at.
        const RunResult check = folder.runGame({"--check-level", "level/level01.xml"}, "", 120);
        ASSERT_TRUE(check.exited) << check.output;
        // A case counts as clean when it has no check report. A clean level exits with 0 and says
        // "no problems found". Otherwise the exit code is 1 and the report is printed with the
        // level's path in front.
        const bool clean = std::string(c.checkReport).empty();
        EXPECT_EQ(check.exitCode, clean ? 0 : 1) << check.output;
        if (clean) EXPECT_NE(check.output.find("no problems found"), std::string::npos) << check.output;
        else EXPECT_NE(check.output.find("level/level01.xml: " + std::string(c.checkReport)), std::string::npos)
                 << check.output;
        // *c.checkWarning is false for an empty string, so the warning is looked for only when the
        // case names one.
        if (*c.checkWarning)
            EXPECT_NE(check.output.find("warning: level/level01.xml: " + std::string(c.checkWarning)), std::string::npos)
                << check.output;

        const RunResult game = robustness::shortRun(folder, 3, "", 300);
        // The game's output is cut to 4000 characters in failure messages to keep them readable.
        ASSERT_TRUE(game.exited) << game.output.substr(0, 4000);
        EXPECT_EQ(game.exitCode, c.gameExitCode) << game.output.substr(0, 4000);
        if (*c.gameLine) EXPECT_NE(game.output.find(c.gameLine), std::string::npos) << game.output.substr(0, 4000);
        // For a level that plays, the game prints no critical line, and prints exactly one
        // "[warning] level/" line when the case names one, or none when it does not.
        if (c.gameExitCode == 0) {
            EXPECT_EQ(game.output.find("[critical]"), std::string::npos) << game.output.substr(0, 4000);
            // one warning for one mistake
            EXPECT_EQ(countOccurrences(game.output, "[warning] level/"), *c.gameLine ? 1 : 0) << game.output.substr(0, 4000);
        }
    }
}

TEST(LevelMistakes, AnElementLeftOpenIsNamedWithTheLineItWasOpenedOn) {
    // For the first element left open, findUnclosedElement gives its name and the byte offset of
    // its '<'. In the second case "<level>" takes bytes 0 to 6, "<a>" 7 to 9, "<b></b>" 10 to 16,
    // so "<c>" starts at 17; the stray "</a>" does not close it. A "</o>" inside a comment, a
    // "</p>" inside a quoted attribute and the self-closing "<o/>" are all ignored. That puts the
    // second "<o>" at 19 and "<p" at 7.
    const struct {
        const char* text;
        const char* name;
        size_t offset;
    } cases[] = {
        {"<level>\n<offset>", "offset", 8},
        {"<level><a><b></b><c></a></level>", "c", 17},
        {"<l><o><n>x</n></o>\n<o><!-- </o> --><n>y</n>\n</l>", "o", 19},
        {"<l><o/><p x='</p>'></l>", "p", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string name;
        size_t offset = 0;
        ASSERT_TRUE(findUnclosedElement(c.text, name, offset));
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(offset, c.offset);
    }
    std::string name;
    size_t offset = 0;
    // When every element is closed, the function returns false.
    EXPECT_FALSE(findUnclosedElement("<l><o></o></l>", name, offset));
}

TEST(LevelMistakes, TitleLengthCountsCharactersNotBytes) {
    // "Niveau 2 — Élan" is 15 characters: the dash and the É each count as one character, though
    // they take 3 and 2 bytes.
    EXPECT_EQ(countUtf8Characters("Niveau 2 \xE2\x80\x94 \xC3\x89lan"), 15u);
    EXPECT_EQ(countUtf8Characters("\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD0\xBD\xD1\x8C 3"), 9u);
    EXPECT_EQ(countUtf8Characters("\xF0\x9F\x98\x80"), 1u);
    // A lead byte alone at the end counts as one character. A three-byte lead followed by only one
    // continuation byte and then "a" counts one character per byte, giving 3.
    EXPECT_EQ(countUtf8Characters("\xC3"), 1u);        // cut sequence
    EXPECT_EQ(countUtf8Characters("\xE2\x80" "a"), 3u);  // broken sequence: a character per byte
}
