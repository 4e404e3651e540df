// The level's title and sky in the file, the game's TrueType text, and where the
// aiming mark's flight meets a given distance.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "app/screens/AimMark.h"
#include "level_helpers.h"
#include "render/TextFont.h"
#include "world/LevelPresentation.h"
#include "world/LevelReader.h"

using namespace leveltest;

namespace {

// A minimal level with an offset, the given title or sky elements, and an empty element list.
std::string levelWithPresentation(const std::string& presentation) {
    return "<level>" + vec3Xml("offset") + presentation + "<elements></elements></level>";
}

// Only the x of the zenith varies. The other sky values stay valid, so each case has a single
// problem.
std::string skyXml(const std::string& zenithX) {
    return "<sky>" + vec3Xml("zenith", zenithX, "0.3", "0.6") + vec3Xml("horizon", "0.8", "0.7", "0.5") +
           vec3Xml("ground", "0.1", "0.1", "0.1") + "</sky>";
}

}  // namespace

// Title and sky are both optional: leaving them out gives an empty title and no sky. The title is
// trimmed and "&amp;" becomes "&".
TEST(LevelPresentationReading, TitleAndSkyAreReadAndOptional) {
    const LevelDescription plain = readLevel(levelWithPresentation(""), "plain.xml");
    EXPECT_EQ(plain.title, "");
    EXPECT_FALSE(plain.sky.has_value());

    const LevelDescription full =
        readLevel(levelWithPresentation("<title>  Level 1 - First &amp; Best \n</title>" + skyXml("0.2")), "full.xml");
    ASSERT_TRUE(full.sky.has_value());
    EXPECT_FLOAT_EQ(full.sky->zenith.x, 0.2f);
    EXPECT_FLOAT_EQ(full.sky->horizon.y, 0.7f);
    EXPECT_FLOAT_EQ(full.sky->ground.z, 0.1f);
    // setLevelPresentation replaces the whole global presentation. Setting `plain` afterwards
    // clears the sky instead of keeping the earlier one.
    setLevelPresentation(full);
    EXPECT_EQ(levelPresentation().title, "Level 1 - First & Best");
    setLevelPresentation(plain);
    EXPECT_FALSE(levelPresentation().sky.has_value());
}

TEST(LevelPresentationReading, BadSkiesAndTitlesAreProblemsToTheCheckAndLeftOutByTheGame) {
    // Read with a problem list, as the check does, each bad value gives exactly one problem. Read
    // without one, as the game does, it gives one warning starting with the same text, and that
    // sky or title is left out. 1.5, -0.1 and nan are numbers but not colours, while "blue" is not
    // a number at all.
    struct Case {
        std::string presentation;
        std::string problem;
    } cases[] = {
        {skyXml("1.5"), "<sky><zenith> is not a colour"},
        {skyXml("-0.1"), "<sky><zenith> is not a colour"},
        {skyXml("nan"), "<sky><zenith> is not a colour"},
        {skyXml("blue"), "<sky><zenith><x> is not a number"},
        {"<sky>" + vec3Xml("zenith") + vec3Xml("horizon") + "</sky>", "<sky><ground> is missing"},
        {"<title>" + std::string(61, 'x') + "</title>", "<title> is longer than 60 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presentation);
        std::vector<std::string> problems;
        readLevel(levelWithPresentation(c.presentation), "bad.xml", problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("bad.xml: " + c.problem), std::string::npos) << problems[0];
        // the game's own read plays the level without it, with one warning of the same text
        const LevelDescription played = readLevel(levelWithPresentation(c.presentation), "bad.xml");
        EXPECT_FALSE(played.sky.has_value());
        EXPECT_EQ(played.title, "");
        ASSERT_EQ(played.warnings.size(), 1u);
        EXPECT_EQ(played.warnings[0].rfind("bad.xml: " + c.problem, 0), 0u) << played.warnings[0];
    }
    // Three things wrong with one sky: three problems for the author, one warning in the game.
    const std::string sky = "<sky>" + vec3Xml("zenith", "2", "2", "2") + vec3Xml("horizon", "-1", "0", "0") + "</sky>";
    std::vector<std::string> problems;
    // The zenith is out of range, the horizon has a negative x and there is no ground. The check
    // lists all three problems, but the game gives only the first warning, because it drops the
    // sky as soon as one part is bad.
    readLevel(levelWithPresentation(sky), "bad.xml", problems);
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(readLevel(levelWithPresentation(sky), "bad.xml").warnings,
              std::vector<std::string>{"bad.xml: <sky><zenith> is not a colour (x, y, z each from 0 to 1); the level is "
                                       "played with a black sky"});
}

TEST(TextFont, Utf8IsDecodedWithOneReplacementPerBrokenSequence) {
    // A sequence that is cut short before "a" gives one replacement character, and "a" is still
    // decoded. An overlong encoding and a surrogate each give one replacement. The bytes FF and
    // FE, which can never appear in UTF-8, give one replacement each.
    const struct {
        const char* text;
        std::vector<uint32_t> characters;
    } cases[] = {
        {"Gap", {'G', 'a', 'p'}},
        {"\xC3\x89lan", {0xC9, 'l', 'a', 'n'}},                       // É
        {"\xCE\xA9\xD0\x96", {0x3A9, 0x416}},                          // Ω Ж
        {"\xE2\x80\x94", {0x2014}},                                    // —
        {"\xF0\x9F\x98\x80", {0x1F600}},                               // four bytes
        {"\xE2\x80" "a", {kReplacementCharacter, 'a'}},                // cut sequence: one, not two
        {"\xC3", {kReplacementCharacter}},                             // cut at the end
        {"\xC0\xAF", {kReplacementCharacter}},                         // overlong
        {"\xED\xA0\x80", {kReplacementCharacter}},                     // surrogate
        {"\xFF\xFE", {kReplacementCharacter, kReplacementCharacter}},  // no UTF-8 at all
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.characters) << c.text;
}

TEST(TextFont, TheShippedFontDrawsLatinGreekAndCyrillicWithDescenders) {
    TextFont font;
    // RIFT_SOURCE_DIR and kTextFontPath locate the font shipped with the game's data.
    ASSERT_TRUE(font.load(std::string(RIFT_SOURCE_DIR) + "/data/" + kTextFontPath));
    for (uint32_t c : {uint32_t('g'), uint32_t('p'), 0xC9u, 0x3A9u, 0x3BBu, 0x416u, 0x44Fu, 0x2014u})
        EXPECT_TRUE(font.hasGlyph(c)) << std::hex << c;
    EXPECT_FALSE(font.hasGlyph(0x4E2D));  // a Chinese character: not in this font

    // "g" and "p" reach below the baseline that "a" sits on
    const float size = 40.0f;
    // The bottom edge (y1) of the first quad. A larger y1 for "g" and "p" than for "a" means they
    // reach lower. At size 40 the margin is 0.15 × 40 = 6 pixels.
    const auto bottom = [&](const char* text) { return font.layout(text, 0.0f, 0.0f, size).at(0).y1; };
    EXPECT_GT(bottom("g"), bottom("a") + 0.15f * size);
    EXPECT_GT(bottom("p"), bottom("a") + 0.15f * size);
    EXPECT_NEAR(bottom("a"), bottom("x"), 1.0f);

    // one quad per drawn character: spaces none, a missing character exactly one
    EXPECT_EQ(font.layout("A B", 0.0f, 0.0f, size).size(), 2u);
    EXPECT_EQ(font.layout("a\xE4\xB8\xAD" "b", 0.0f, 0.0f, size).size(), 3u);
    const GlyphQuad missing = font.layout("\xE4\xB8\xAD", 0.0f, 0.0f, size).at(0);
    const GlyphQuad replacement = font.layout("\xEF\xBF\xBD", 0.0f, 0.0f, size).at(0);
    EXPECT_EQ(missing.u0, replacement.u0);
    EXPECT_EQ(missing.v0, replacement.v0);

    // widths follow the size; glyph corners lie on whole pixels
    EXPECT_NEAR(font.lineWidth("Steps", 2 * size), 2 * font.lineWidth("Steps", size), 2.0f);
    for (const GlyphQuad& q : font.layout("Niveau 2 \xE2\x80\x94 \xC3\x89lan", 10.5f, 3.25f, 23.0f)) {
        EXPECT_EQ(q.x0, std::round(q.x0));
        EXPECT_EQ(q.y0, std::round(q.y0));
        EXPECT_EQ((q.x1 - q.x0), std::round((q.u1 - q.u0) * TextFont::kAtlasSize));
    }
    // The layouts above added glyphs to the atlas. takeAtlasChange reports that once and then
    // clears the flag.
    EXPECT_TRUE(font.takeAtlasChange());
    EXPECT_FALSE(font.takeAtlasChange());
}

// After a failed load (a missing file, 100 bytes that are not a font, or no bytes), layout gives
// no quads and lineWidth gives 0 instead of failing.
TEST(TextFont, AFileThatIsNoFontGivesNoTextAndNoCrash) {
    TextFont font;
    EXPECT_FALSE(font.load("/nonexistent/font.ttf"));
    EXPECT_FALSE(font.loadFromBytes(std::vector<unsigned char>(100, 'x')));
    EXPECT_FALSE(font.loadFromBytes({}));
    EXPECT_TRUE(font.layout("text", 0.0f, 0.0f, 20.0f).empty());
    EXPECT_EQ(font.lineWidth("text", 20.0f), 0.0f);
}

// The flight starts 0.5 ahead of the eye, so it is `distance` ahead after t = (distance - 0.5) /
// 14 seconds. By then it has fallen 9.81 t² / 2. For 12 units: t ≈ 0.821, so y ≈ 1.2 - 3.31 ≈
// -2.11. The velocity has no x part, so x stays at 0.3.
TEST(AimFlight, ThePointAtADistanceLiesOnTheFlightAtThatDistance) {
    ThrowFlight flight;
    flight.start = {0.3f, 1.2f, -0.5f};
    flight.velocity = {0.0f, 0.0f, -14.0f};
    const glm::vec3 eye{0.0f, 1.5f, 0.0f}, front{0.0f, 0.0f, -1.0f};
    for (float distance : {2.0f, 12.0f, 30.0f}) {
        const auto point = flightPointAtDistance(flight, eye, front, distance);
        ASSERT_TRUE(point.has_value());
        EXPECT_NEAR(glm::dot(*point - eye, front), distance, 1e-3f);
        const float t = (distance - 0.5f) / 14.0f;
        EXPECT_NEAR(point->y, 1.2f - 0.5f * 9.81f * t * t, 1e-3f);
        EXPECT_FLOAT_EQ(point->x, 0.3f);
    }
    // Thrown straight up, the flight never gets 5 units ahead.
    flight.velocity = {0.0f, 14.0f, 0.0f};
    EXPECT_FALSE(flightPointAtDistance(flight, eye, front, 5.0f).has_value());
    // Straight ahead lands on the window's centre; behind the eye there is no pixel.
    const glm::mat4 view = glm::lookAt(eye, eye + front, glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(1.0471976f, 320.0f / 180.0f, 0.1f, 350.0f);
    const auto centre = projectToWindow({0.0f, 1.5f, -5.0f}, view, projection, 320, 180);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 160.0f, 1e-3f);
    EXPECT_NEAR(centre->y, 90.0f, 1e-3f);
    EXPECT_FALSE(projectToWindow({0.0f, 1.5f, 5.0f}, view, projection, 320, 180).has_value());
}

// The floor reports a hit only for a segment that goes from y ≥ 0 to below 0, at the crossing
// point a.y / (a.y - b.y) of the way along. Falling 2 units takes sqrt(4 / 9.81) ≈ 0.639 s, which
// at 10 units per second puts the hit at z ≈ -6.39. The 0.05 tolerance allows for the flight being
// checked segment by segment.
TEST(AimFlight, TheFirstHitOfTheFlightIsWhereTheSegmentTestFirstStrikes) {
    ThrowFlight flight;
    flight.start = {0.0f, 2.0f, 0.0f};
    flight.velocity = {0.0f, 0.0f, -10.0f};
    // A floor at y = 0: the flight reaches it after sqrt(4 / 9.81) s, about 6.4 units ahead.
    const SegmentCast floor = [](const glm::vec3& a, const glm::vec3& b) -> std::optional<glm::vec3> {
        if (a.y < 0.0f || b.y >= 0.0f) return std::nullopt;
        const float s = a.y / (a.y - b.y);
        return a + (b - a) * s;
    };
    const auto hit = firstHitOfFlight(flight, floor);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->z, -10.0f * std::sqrt(4.0f / 9.81f), 0.05f);
    // A cast that never strikes gives no first hit.
    const SegmentCast nothing = [](const glm::vec3&, const glm::vec3&) { return std::optional<glm::vec3>(); };
    EXPECT_FALSE(firstHitOfFlight(flight, nothing).has_value());
    // Nothing struck: every placement falls back to the typical throwing distance.
    const auto fallback = aimPoint(AimPlacement::FlightHit, flight, {0, 2, 0}, {0, 0, -1}, nothing);
    ASSERT_TRUE(fallback.has_value());
    EXPECT_NEAR(fallback->z, -kTypicalThrowDistance, 1e-3f);
}
