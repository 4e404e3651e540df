// Hints in the world: how a level writes them (<hints>, a box, a text naming actions,
// an optional <done>), how a bad one is left out with a warning, how their {action}
// names are filled in for the device used last, and which one shows when.
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/levels/LevelCheck.h"
#include "core/ControlPrompts.h"
#include "level_helpers.h"
#include "support/TestFiles.h"
#include "world/HintBoard.h"
#include "world/LevelReader.h"

namespace {

using leveltest::levelWith;
using leveltest::objectXml;
using leveltest::vec3Xml;

// Wraps a hint body in a <hint> element as it stands, with no escaping, so a body can carry
// deliberately broken markup.
std::string hintXml(const std::string& body) { return "<hint>" + body + "</hint>"; }

// Builds a valid hint body: a box at (0, 1, -4) with size (4, 3, 2), the given text and a <done>
// action. An empty `done` leaves the <done> element out entirely, which makes the hint one that
// never retires.
std::string goodHintBody(const std::string& text = "Hold {jump} for a full jump", const std::string& done = "jump") {
    return vec3Xml("pos", "0", "1", "-4") + vec3Xml("size", "4", "3", "2") + "<text>" + text + "</text>" +
           (done.empty() ? "" : "<done>" + done + "</done>");
}

// Puts the <hints> block directly before "<elements>" in a one-crate level. If the text from
// levelWith had no "<elements>", find would give npos and insert would throw std::out_of_range.
std::string levelWithHints(const std::string& hints) {
    std::string level = levelWith(objectXml("crate", "None"));
    level.insert(level.find("<elements>"), "<hints>" + hints + "</hints>");
    return level;
}

TEST(LevelHints, AHintIsReadWithItsBoxTextAndDoneAction) {
    // The text has spaces around it and a trailing newline, so the expected "Hold {jump}" shows
    // that the reader trims it. The {jump} placeholder is kept as written, not filled in.
    const LevelDescription level = readLevel(levelWithHints(hintXml(goodHintBody("  Hold {jump}  \n"))), "l.xml");
    ASSERT_EQ(level.hints.size(), 1u);
    EXPECT_EQ(level.hints[0].pos, glm::vec3(0, 1, -4));
    EXPECT_EQ(level.hints[0].size, glm::vec3(4, 3, 2));
    EXPECT_EQ(level.hints[0].text, "Hold {jump}");
    EXPECT_EQ(level.hints[0].done, "jump");
    EXPECT_TRUE(level.warnings.empty());
    // Reading hints leaves the object list alone: the one crate is still the only object.
    EXPECT_EQ(level.objects.size(), 1u);
}

// The checkpoint module is written as a bare <updateModule xsi:type="Checkpoint"/> with no
// children, and it still yields a behaviour of that kind.
TEST(LevelHints, ACheckpointIsABehaviourKindWithoutParameters) {
    const std::string object = "<object>" + leveltest::objectBody("checkpoint", "LambertPhong") +
                               "<boxShape>" + vec3Xml("size", "3", "3", "3") +
                               "</boxShape><updateModule xsi:type=\"Checkpoint\"/></object>";
    const LevelDescription level = readLevel(levelWith(object), "l.xml");
    ASSERT_EQ(level.objects.size(), 1u);
    ASSERT_TRUE(level.objects[0].behaviour);
    EXPECT_EQ(level.objects[0].behaviour->kind, BehaviourKind::Checkpoint);
}

// One rejected hint. `what` names the case in failure output. `body` is the inner XML of the hint.
// `message` only has to occur somewhere in the warning, so some cases check just its tail.
struct BadHint {
    const char* what;
    std::string body;
    const char* message;  // part of the one warning
};

TEST(LevelHints, ABadHintIsLeftOutWithOneWarningAndTheLevelStillLoads) {
    // Each bad body becomes hint 0, which is why every message says "<hints> 0". A text of only
    // whitespace trims to empty. The 81 copies of 'a' are one past the 80-character limit, and the
    // count (81) appears in the message.
    const BadHint cases[] = {
        {"no box", "<text>Jump</text>", "<hints> 0: <pos> is missing; the hint is left out"},
        {"no size", vec3Xml("pos") + "<text>Jump</text>", "<hints> 0: <size> is missing"},
        {"a flat box", vec3Xml("pos") + vec3Xml("size", "2", "0", "2") + "<text>Jump</text>",
         "<hints> 0: <size> needs three edge lengths above 0"},
        {"a box at nan", vec3Xml("pos", "nan") + vec3Xml("size", "2", "2", "2") + "<text>Jump</text>",
         "<hints> 0: <pos> is not a finite position"},
        {"no text", vec3Xml("pos") + vec3Xml("size", "2", "2", "2"), "<hints> 0: <text> is missing"},
        {"an empty text", goodHintBody(" \n "), "<hints> 0: <text> is empty"},
        {"an unknown action", goodHintBody("Jump", "fly"), "<hints> 0: <done> is not an action"},
        {"an unknown placeholder", goodHintBody("Press {jmup}"), "names no action in braces (walk, look, jump, grab, throw, respawn, pause): {jmup}"},
        {"a lone brace", goodHintBody("Press {jump"), "names no action in braces"},
        {"a text too long", goodHintBody(std::string(81, 'a')), "<hints> 0: <text> is longer than 80 characters (81)"},
    };
    for (const BadHint& bad : cases) {
        // The bad hint comes first and a good one follows, so the checks below show that one
        // rejected hint does not cost the next one.
        const std::string text = levelWithHints(hintXml(bad.body) + hintXml(goodHintBody()));
        LevelDescription level;
        // A bad hint must never make readLevel throw. It is turned into a warning instead.
        ASSERT_NO_THROW(level = readLevel(text, "l.xml")) << bad.what;
        ASSERT_EQ(level.warnings.size(), 1u) << bad.what;
        EXPECT_NE(level.warnings[0].find(bad.message), std::string::npos) << bad.what << ": " << level.warnings[0];
        // rfind with position 0 is a starts-with test: every warning begins with the file name
        // passed to readLevel.
        EXPECT_EQ(level.warnings[0].rfind("l.xml: ", 0), 0u) << level.warnings[0];
        // Only the bad hint is dropped. The good hint at index 1 survives.
        ASSERT_EQ(level.hints.size(), 1u) << bad.what << ": the good hint after it stays";
        EXPECT_EQ(level.objects.size(), 1u);
    }
}

TEST(LevelHints, AnElementInsideHintsThatIsNoHintIsLeftOut) {
    // The misspelled <hnit/> still takes index 0, so the warning calls it hint 0, and the real
    // <hint> after it is still read.
    const LevelDescription level = readLevel(levelWithHints("<hnit/>" + hintXml(goodHintBody())), "l.xml");
    ASSERT_EQ(level.warnings.size(), 1u);
    EXPECT_NE(level.warnings[0].find("<hints> 0: <hnit> is not a <hint>"), std::string::npos) << level.warnings[0];
    EXPECT_EQ(level.hints.size(), 1u);
}

// Unlike readLevel, which gives one warning per bad hint, checkLevel reports every problem. Here
// one hint with no <pos>, a zero edge, the placeholder {fly} and the action "swim" yields four
// lines, and a fifth comes from the checkpoint without a box. The folder name includes the process
// id so that runs in parallel do not share a file.
TEST(LevelHints, TheLevelCheckListsEveryProblemOfEveryHintAndACheckpointWithoutABox) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rift-hint-check-" + std::to_string(::getpid()));
    const std::string checkpoint = "<object>" + leveltest::objectBody("checkpoint", "None") +
                                   "<updateModule xsi:type=\"Checkpoint\"/></object>";
    std::string text = levelWith(checkpoint);
    text.insert(text.find("<elements>"),
                "<hints>" + hintXml(vec3Xml("size", "0", "1", "1") + "<text>{fly}</text><done>swim</done>") +
                    "</hints>");
    writeText(dir / "level.xml", text);
    const std::vector<std::string> problems = checkLevel((dir / "level.xml").string(), dir.string());
    // The folder is removed right after the check, before any expectation, so it is gone whether
    // or not the expectations pass.
    std::filesystem::remove_all(dir);
    // True when any reported line contains `part` as a substring.
    auto has = [&](const std::string& part) {
        for (const std::string& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("<hints> 0: <pos> is missing"));
    EXPECT_TRUE(has("<hints> 0: <size> needs three edge lengths above 0"));
    EXPECT_TRUE(has("<hints> 0: <text> names no action in braces (walk, look, jump, grab, throw, respawn, pause): {fly}"));
    EXPECT_TRUE(has("<hints> 0: <done> is not an action (walk, look, jump, grab, throw, respawn, pause): swim"));
    // The checkpoint is given no <boxShape>, so it has no collision shape and the check flags it.
    EXPECT_TRUE(has("object 0 (checkpoint): Checkpoint needs a collision shape"));
}

// Each action name becomes the control name for the given device. The first letter of the result
// is made upper case: "{walk} to walk" becomes "W A S D ..." and "The left stick ...", and "a
// small letter first" becomes "A small letter first". A placeholder that repeats is filled in each
// time. An unknown name such as {braces} and the unclosed "{jump" are left as written.
TEST(ControlPrompts, EveryActionNameIsFilledInForTheDeviceUsedLast) {
    struct Case {
        const char* text;
        InputDevice device;
        const char* shown;
    };
    const Case cases[] = {
        {"Hold {jump} for a full jump", InputDevice::KeyboardAndMouse, "Hold Space for a full jump"},
        {"Hold {jump} for a full jump", InputDevice::Pad, "Hold A for a full jump"},
        {"{walk} to walk, {look} to look", InputDevice::KeyboardAndMouse, "W A S D to walk, the mouse to look"},
        {"{walk} to walk, {look} to look", InputDevice::Pad, "The left stick to walk, the right stick to look"},
        {"{grab}, then {throw}", InputDevice::KeyboardAndMouse, "The right mouse button, then the left mouse button"},
        {"{grab}, then {throw}", InputDevice::Pad, "LT, then RT"},
        {"{respawn} / {pause}", InputDevice::KeyboardAndMouse, "R / P"},
        {"{respawn} / {pause}", InputDevice::Pad, "Y (held) / Start"},
        {"No placeholder", InputDevice::Pad, "No placeholder"},
        {"a small letter first", InputDevice::Pad, "A small letter first"},
        {"{jump}{jump}", InputDevice::KeyboardAndMouse, "SpaceSpace"},
        {"Odd {braces} {jump", InputDevice::KeyboardAndMouse, "Odd {braces} {jump"},
    };
    // The source text is streamed into the message so that a failure names the case.
    for (const Case& c : cases) EXPECT_EQ(fillPrompts(c.text, c.device), c.shown) << c.text;
}

// Names are matched with case: "{Jump}" counts as unknown. Empty braces, an opening brace that is
// never closed (reported from the brace to the end of the text) and a lone "}" are also found.
// value_or("") turns an empty result into "", so a mismatch shows up as a string.
TEST(ControlPrompts, TheFirstPlaceholderThatNamesNoActionIsFound) {
    EXPECT_FALSE(firstUnknownPrompt("Hold {jump}, {walk} and {look}"));
    EXPECT_EQ(firstUnknownPrompt("{jump} {Jump}").value_or(""), "{Jump}");
    EXPECT_EQ(firstUnknownPrompt("{} here").value_or(""), "{}");
    EXPECT_EQ(firstUnknownPrompt("open {jump").value_or(""), "{jump");
    EXPECT_EQ(firstUnknownPrompt("close }").value_or(""), "}");
}

// Builds a HintDescription directly, so the HintBoard tests do not go through the XML reader.
HintDescription hint(const glm::vec3& pos, const glm::vec3& size, const std::string& text, const std::string& done) {
    HintDescription h;
    h.pos = pos;
    h.size = size;
    h.text = text;
    h.done = done;
    return h;
}

// A frame length in seconds. Every HintBoard test runs at each rate in kRates to show that fading
// and retiring do not depend on the frame rate.
struct Rate {
    const char* name;
    float seconds;
};
const Rate kRates[] = {{"10 fps", 0.1f}, {"60 fps", 1.0f / 60}, {"144 fps", 1.0f / 144}};

TEST(HintBoard, AHintShowsWhileThePlayerIsInsideItsBoxAndFadesInAndOutAtEveryFrameRate) {
    for (const Rate& rate : kRates) {
        HintBoard board;
        // A single hint with no <done> action. The two points used below lie outside and inside
        // its box.
        board.reset({hint(glm::vec3(0, 1, -5), glm::vec3(4, 3, 4), "Walk", "")});
        const glm::vec3 outside(0, 1, 0), inside(0, 1, -4);
        // Plays about `seconds` worth of frames at one position, with no action bits set. Frame
        // counts are rounded: 1.0 s at 10 fps gives 10.5, which truncates to 10 frames, and 0.1 s
        // at 144 fps gives 14.9, which truncates to 14.
        auto play = [&](const glm::vec3& at, float seconds) {
            for (int i = 0; i < static_cast<int>(seconds / rate.seconds + 0.5f); ++i) board.update(at, 0u, rate.seconds);
        };
        play(outside, 1.0f);
        EXPECT_EQ(board.shown(), nullptr) << rate.name;
        play(inside, 0.1f);
        ASSERT_NE(board.shown(), nullptr) << rate.name;
        EXPECT_GT(board.opacity(), 0.0f) << rate.name;
        // After 0.1 s inside the box, the opacity is no higher than a linear fade would reach over
        // kHintFadeSeconds. The 0.01 is slack for the whole-frame rounding in `play`.
        EXPECT_LE(board.opacity(), 0.1f / kHintFadeSeconds + 0.01f) << rate.name;
        play(inside, 1.0f);
        // After a further second inside, the opacity is exactly 1, so it is clamped and does not
        // run past full.
        EXPECT_EQ(board.opacity(), 1.0f) << rate.name;
        // Staying outside for longer than the fade time lets the hint fade out completely, until
        // nothing is shown.
        play(outside, kHintFadeSeconds + 0.1f);
        EXPECT_EQ(board.shown(), nullptr) << rate.name;
        play(inside, 1.0f);
        // Without a <done> action the hint is never retired, so coming back inside shows it again
        // at full opacity.
        EXPECT_EQ(board.opacity(), 1.0f) << rate.name << ": a hint without <done> comes back";
    }
}

TEST(HintBoard, AHintIsDoneOnceItsActionIsDoneWhileItShowsAndNeverShowsAgain) {
    for (const Rate& rate : kRates) {
        HintBoard board;
        // Two hints overlap at the origin. When more than one box holds the player, the one
        // earlier in the list is the one shown.
        board.reset({hint(glm::vec3(0), glm::vec3(2), "Hold {jump}", "jump"),
                     hint(glm::vec3(0), glm::vec3(8), "Press {grab}", "grab")});
        // The second argument of update is a bit mask of the actions done on that frame. bit()
        // gives the mask bit for one action.
        const uint32_t jump = HintBoard::bit(PromptAction::Jump);
        // A jump on the very frame the box is entered comes before the player could read it.
        board.update(glm::vec3(0), jump, rate.seconds);
        // The jump came on the very frame the player entered the box, so hint 0 is not retired
        // yet.
        EXPECT_FALSE(board.done(0)) << rate.name;
        ASSERT_NE(board.shown(), nullptr);
        EXPECT_EQ(board.shown()->text, "Hold {jump}") << "the first in file order";
        // A grab while the jump hint shows counts for neither hint. Hint 1 was not showing, so it
        // cannot be retired either.
        board.update(glm::vec3(0), HintBoard::bit(PromptAction::Grab), rate.seconds);
        EXPECT_FALSE(board.done(0)) << "another action does not count";
        EXPECT_FALSE(board.done(1)) << "the grab hint was not showing";
        // The jump on a later frame, while hint 0 is showing, retires it.
        board.update(glm::vec3(0), jump, rate.seconds);
        EXPECT_TRUE(board.done(0)) << rate.name;
        // It fades out, then the next one in the same place fades in.
        for (int i = 0; i < static_cast<int>(1.0f / rate.seconds); ++i) board.update(glm::vec3(0), 0u, rate.seconds);
        ASSERT_NE(board.shown(), nullptr);
        EXPECT_EQ(board.shown()->text, "Press {grab}");
        EXPECT_EQ(board.opacity(), 1.0f);
        // Out and back in: the jump hint stays done.
        for (int i = 0; i < static_cast<int>(1.0f / rate.seconds); ++i) board.update(glm::vec3(50), 0u, rate.seconds);
        for (int i = 0; i < static_cast<int>(1.0f / rate.seconds); ++i) board.update(glm::vec3(0), 0u, rate.seconds);
        // Hint 0 stays retired after the player leaves and comes back, so the grab hint is the one
        // shown.
        EXPECT_EQ(board.shown()->text, "Press {grab}") << rate.name;
    }
}

}  // namespace
