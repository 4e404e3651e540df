// One function navigates any menu list: keys move the selection and change settings
// within their ranges, the pointer selects, a click changes or activates; the settings
// screen's rows edit the keys Config reads.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/MenuList.h"
#include "app/screens/PauseMenu.h"
#include "core/Config.h"

namespace {

// The fixture resets the Config singleton before and after every test, because navigateMenu writes
// settings into that shared instance; without it an expectation such as field_of_view reading 65
// after one step right would depend on whatever an earlier test left behind.
class MenuList : public ::testing::Test {
protected:
    void SetUp() override { Config::getInstance().resetToDefaults(); }
    void TearDown() override { Config::getInstance().resetToDefaults(); }
};

// Builds keyboard-only input; activate and back default to false, so most steps pass only the four
// direction flags, and one step can press down and activate together.
MenuInput keys(bool up, bool down, bool left, bool right, bool activate = false, bool back = false) {
    MenuInput input;
    input.up = up, input.down = down, input.left = left, input.right = right;
    input.activate = activate, input.back = back;
    input.pointerX = input.pointerY = -100.0f;  // away from every row
    return input;
}

}  // namespace

// The steps run in order against one shared selection, so each expected row index depends on every
// step before it; adding or reordering a row in settingsMenuItems shifts all the indices that
// follow.
TEST_F(MenuList, KeysWalkTheRowsAndChangeTheSettingsWithinTheirRanges) {
    const std::vector<MenuItem>& items = settingsMenuItems();
    const MenuLayout layout = menuLayout(640, 360, items.size());
    // One keypress, the selected row and outcome expected after it, and optionally a Config key
    // whose text value is checked.
    struct Step {
        const char* name;
        MenuInput input;
        int selected;          // afterwards
        MenuOutcome outcome;
        const char* key;       // a setting to look at afterwards, or nullptr
        const char* value;
    };
    // Ranges stop at their ends and then report None, not Changed: music_volume at 100 and
    // text_size at 100 going left both stay put. Cycles wrap: fullscreen goes false, borderless,
    // true, false, and render_scale goes from auto left to 0.25 and right back to auto. Steps with
    // an empty name are the second half of a "down twice".
    const Step steps[] = {
        // The walk keys move the highlight: up from the top must never land on the last row.
        {"up from the first row stays there", keys(true, false, false, false), 0, MenuOutcome::None, nullptr, nullptr},
        {"down to the field of view", keys(false, true, false, false), 1, MenuOutcome::None, nullptr, nullptr},
        {"right: one step wider", keys(false, false, false, true), 1, MenuOutcome::Changed, "field_of_view", "65"},
        {"left twice from 65 ...", keys(false, false, true, false), 1, MenuOutcome::Changed, "field_of_view", "60"},
        {"... and to 55", keys(false, false, true, false), 1, MenuOutcome::Changed, "field_of_view", "55"},
        {"down: music volume", keys(false, true, false, false), 2, MenuOutcome::None, nullptr, nullptr},
        {"right at 100 %: nothing changes", keys(false, false, false, true), 2, MenuOutcome::None, "music_volume",
         "100"},
        {"left: 90 %", keys(false, false, true, false), 2, MenuOutcome::Changed, "music_volume", "90"},
        {"down twice: full screen", keys(false, true, false, false), 3, MenuOutcome::None, nullptr, nullptr},
        {"", keys(false, true, false, false), 4, MenuOutcome::None, nullptr, nullptr},
        {"right: borderless", keys(false, false, false, true), 4, MenuOutcome::Changed, "fullscreen", "borderless"},
        {"right: exclusive", keys(false, false, false, true), 4, MenuOutcome::Changed, "fullscreen", "true"},
        {"right: round to windowed", keys(false, false, false, true), 4, MenuOutcome::Changed, "fullscreen", "false"},
        {"down: render scale", keys(false, true, false, false), 5, MenuOutcome::None, nullptr, nullptr},
        {"left from auto: round to the smallest step", keys(false, false, true, false), 5, MenuOutcome::Changed,
         "render_scale", "0.25"},
        {"right: round to auto", keys(false, false, false, true), 5, MenuOutcome::Changed, "render_scale", "auto"},
        {"down twice: the aiming mark", keys(false, true, false, false), 6, MenuOutcome::None, nullptr, nullptr},
        {"", keys(false, true, false, false), 7, MenuOutcome::None, nullptr, nullptr},
        {"Enter flips it", keys(false, false, false, false, true), 7, MenuOutcome::Changed, "aim_mark", "false"},
        {"down: the level timer", keys(false, true, false, false), 8, MenuOutcome::None, nullptr, nullptr},
        {"Enter hides it", keys(false, false, false, false, true), 8, MenuOutcome::Changed, "show_timer", "false"},
        {"down: vertical sync", keys(false, true, false, false), 9, MenuOutcome::None, nullptr, nullptr},
        {"Enter turns it off", keys(false, false, false, false, true), 9, MenuOutcome::Changed, "vsync", "false"},
        {"down: inverted mouse look", keys(false, true, false, false), 10, MenuOutcome::None, nullptr, nullptr},
        {"right flips it", keys(false, false, false, true), 10, MenuOutcome::Changed, "mouse_invert_y", "true"},
        {"down: inverted stick look", keys(false, true, false, false), 11, MenuOutcome::None, nullptr, nullptr},
        {"left flips it", keys(false, false, true, false), 11, MenuOutcome::Changed, "stick_invert_y", "true"},
        {"down: forgiving jumps", keys(false, true, false, false), 12, MenuOutcome::None, nullptr, nullptr},
        {"Enter turns them off", keys(false, false, false, false, true), 12, MenuOutcome::Changed, "jump_grace", "false"},
        {"down: game speed", keys(false, true, false, false), 13, MenuOutcome::None, nullptr, nullptr},
        {"left: 90 %", keys(false, false, true, false), 13, MenuOutcome::Changed, "game_speed", "90"},
        {"down: text size", keys(false, true, false, false), 14, MenuOutcome::None, nullptr, nullptr},
        {"left at 100 %: nothing changes", keys(false, false, true, false), 14, MenuOutcome::None, "text_size", "100"},
        {"right: 125 %", keys(false, false, false, true), 14, MenuOutcome::Changed, "text_size", "125"},
        {"down: reduce flashing", keys(false, true, false, false), 15, MenuOutcome::None, nullptr, nullptr},
        {"Enter turns it on", keys(false, false, false, false, true), 15, MenuOutcome::Changed, "reduce_flashing", "true"},
        {"down: prompts", keys(false, true, false, false), 16, MenuOutcome::None, nullptr, nullptr},
        {"right: the keyboard's always", keys(false, false, false, true), 16, MenuOutcome::Changed, "prompts", "keyboard"},
        {"down: respawn by a double press", keys(false, true, false, false), 17, MenuOutcome::None, nullptr, nullptr},
        {"Enter turns it on", keys(false, false, false, false, true), 17, MenuOutcome::Changed, "respawn_double_press",
         "true"},
        {"down: the ghost of the best run", keys(false, true, false, false), 18, MenuOutcome::None, nullptr, nullptr},
        {"Enter hides it", keys(false, false, false, false, true), 18, MenuOutcome::Changed, "ghost", "false"},
        {"down: Controls; Enter activates it", keys(false, true, false, false, true), 19, MenuOutcome::Activated,
         nullptr, nullptr},
        {"down: Back; Enter activates it", keys(false, true, false, false, true), 20, MenuOutcome::Activated, nullptr,
         nullptr},
        {"down from the last row stays there", keys(false, true, false, false), 20, MenuOutcome::None, nullptr,
         nullptr},
        {"Escape: back", keys(false, false, false, false, false, true), 20, MenuOutcome::Back, nullptr, nullptr},
    };
    // Passed by reference, so navigateMenu updates it in place; starting at 0 makes the first step
    // test "up from the top".
    int selected = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // When down and activate come in one input, the expected row 19 with Activated shows the
        // move is applied before the activation; otherwise row 18's ghost toggle would report
        // Changed.
        const MenuResult result = navigateMenu(items, selected, step.input, layout);
        EXPECT_EQ(selected, step.selected);
        EXPECT_EQ(result.outcome, step.outcome);
        // valueText returns the stored text, so values compare as strings such as "borderless",
        // "auto" or "0.25", not as numbers.
        if (step.key) EXPECT_EQ(Config::getInstance().valueText(step.key), step.value);
    }
}

// Uses a 1280x720 layout, where the settings list is longer than the rows shown, so hovering can
// also scroll.
TEST_F(MenuList, ThePointerSelectsAndAClickChangesOrActivates) {
    const std::vector<MenuItem>& items = settingsMenuItems();
    const MenuLayout layout = menuLayout(1280, 720, items.size());
    // The argument is an on-screen slot, not an item index: the y is the middle of that slot's
    // band, e.g. slot 3 is at firstRowTop + 3.5 * rowHeight. After scrolling, the same slot maps
    // to a later item.
    const auto rowCentre = [&](int row) { return layout.firstRowTop + layout.rowHeight * (row + 0.5f); };
    struct Click {
        const char* name;
        float x, y;
        bool click;
        int selected;
        MenuOutcome outcome;
        const char* key;
        const char* value;
    };
    // Hovering the same slot 11 three times moves the selection to 12, then 17, then 20, the last
    // item, where it stops; a click at (5, 5) reports ClickedOutside and leaves the selection at
    // 20.
    const Click clicks[] = {
        {"hovering selects", 640, rowCentre(3), false, 3, MenuOutcome::None, nullptr, nullptr},
        {"a click on a range's right half raises it", layout.right - 10, rowCentre(1), true, 1, MenuOutcome::Changed,
         "field_of_view", "65"},
        {"on its left half lowers it", layout.left + 10, rowCentre(3), true, 3, MenuOutcome::Changed,
         "effects_volume", "90"},
        {"a toggle flips wherever it is clicked", layout.left + 10, rowCentre(7), true, 7, MenuOutcome::Changed,
         "aim_mark", "false"},
        // The list is longer than the window: hovering the last row shown scrolls on.
        {"hovering the last row shown", 640, rowCentre(11), false, 12, MenuOutcome::None, nullptr, nullptr},
        {"and again", 640, rowCentre(11), false, 17, MenuOutcome::None, nullptr, nullptr},
        {"and again, to the end of the list", 640, rowCentre(11), false, 20, MenuOutcome::None, nullptr, nullptr},
        {"Back is activated", 640, rowCentre(11), true, 20, MenuOutcome::Activated, nullptr, nullptr},
        {"a click beside the rows", 5, 5, true, 20, MenuOutcome::ClickedOutside, nullptr, nullptr},
    };
    int selected = 0;
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        MenuInput input;
        // Only pointer input is set here; the direction keys stay at their defaults, so any change
        // of selection comes from the pointer position.
        input.pointerMoved = true;
        input.pointerX = c.x;
        input.pointerY = c.y;
        input.click = c.click;
        const MenuResult result = navigateMenu(items, selected, input, layout);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.key) EXPECT_EQ(Config::getInstance().valueText(c.key), c.value);
    }
}

// Every row other than an Action must name a key that Config::keys lists, and its displayed text
// must include the current value after ": ".
TEST_F(MenuList, EverySettingsRowEditsAKeyOfTheSettingsTable) {
    const std::vector<std::string> known = Config::keys();
    for (const MenuItem& item : settingsMenuItems()) {
        if (item.kind == MenuItemKind::Action) continue;
        // ASSERT rather than EXPECT: on a null setting the test stops here, before std::find
        // compares the key strings against a null char pointer.
        ASSERT_NE(item.setting, nullptr) << item.label;
        EXPECT_NE(std::find(known.begin(), known.end(), item.setting), known.end()) << item.setting;
        // and the row reads its current value
        EXPECT_NE(menuItemText(item).find(": "), std::string::npos) << item.label;
    }
}

// The sizes cover 16:9 and 16:10 windows, from 640x360 up to 3840x2160.
TEST_F(MenuList, TheLayoutFitsTheWindowFromSmallToLargeAndAt16By10) {
    struct Size {
        int width, height;
    } sizes[] = {{640, 360}, {1280, 720}, {1280, 800}, {1920, 1200}, {3840, 2160}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const MenuLayout layout = menuLayout(s.width, s.height, settingsMenuItems().size());
        EXPECT_GE(layout.titleTop, 0.0f);
        // The note line below the rows must end inside the window, so the layout is checked from
        // title top to note bottom.
        EXPECT_LE(layout.noteTop + layout.rowHeight, static_cast<float>(s.height));
        EXPECT_GE(layout.left, 0.0f);
        EXPECT_LE(layout.right, static_cast<float>(s.width));
        // The floor of height / 30 gives 12 at 360 lines, 24 at 720 and 72 at 2160, so text scales
        // with window height and never drops below the fixed 10.
        EXPECT_GE(layout.textSize, 10.0f);
        // text grows with the window: 4K is as readable as 720p
        EXPECT_GE(layout.textSize, static_cast<float>(s.height) / 30.0f);
    }
}

TEST_F(MenuList, ThePanelStaysInsideTheWindowWithMoreRowsOrScrollsToTheSelectedOne) {
    struct Size {
        int width, height;
    } sizes[] = {{640, 360}, {1280, 720}, {1280, 800}, {1920, 1080}, {2560, 1600}, {3840, 2160}};
    for (const Size& s : sizes) {
        // Row counts from 4 to 40 cover lists that fit the panel and lists that must scroll at
        // every window size.
        for (size_t count : {4u, 12u, 14u, 18u, 24u, 40u}) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + ", " + std::to_string(count) +
                         " rows");
            const MenuLayout layout = menuLayout(s.width, s.height, count);
            EXPECT_GE(layout.panelTop, 0.0f);
            EXPECT_LE(layout.panelBottom, static_cast<float>(s.height));
            EXPECT_LE(layout.titleTop + layout.titleSize, layout.firstRowTop);
            // The visible rows must fit between the title and the note, so the rows shown are
            // limited by height, not by count.
            EXPECT_LE(layout.firstRowTop + layout.rowHeight * static_cast<float>(layout.visibleRows), layout.noteTop);
            EXPECT_LE(layout.noteTop + layout.rowHeight, layout.panelBottom);
            EXPECT_GE(layout.textSize, 10.0f);
            // Whatever the window, at least eight rows, or all of them if there are fewer, stay
            // visible.
            EXPECT_GE(layout.visibleRows, std::min<size_t>(count, 8)) << "too few rows to choose from";
            // The selected row is always among those shown.
            for (int selected = 0; selected < static_cast<int>(count); ++selected) {
                const int first = firstVisibleRow(layout, count, selected);
                EXPECT_GE(first, 0);
                EXPECT_LE(first, selected);
                EXPECT_LT(selected, first + static_cast<int>(layout.visibleRows));
                EXPECT_LE(first + layout.visibleRows, count);
            }
        }
    }
}
