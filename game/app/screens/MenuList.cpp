/*
 * Turns a frame's keyboard, mouse and pad input into one MenuInput, lays a centred panel out to
 * the window's height, moves the selection and edits settings in navigateMenu, and draws the list
 * in drawMenu. Settings change as text through Config::parseLine, and a change is detected by
 * comparing the value's text before and after, so a value the parser clamps back or refuses
 * reports no change. navigateMenu and drawMenu must get the same layout and selection: the
 * pointer's hit test works out the scrolled first row again from them and so matches the rows
 * drawn.
 */
#include "app/screens/MenuList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <glm/glm.hpp>

#include "app/screens/OverlayText.h"
#include "core/Config.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "render/ScreenOverlay.h"

namespace {

// %g keeps at most six significant digits and drops trailing zeros: 60.0 reads "60", 0.25 reads
// "0.25".
std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The setting is written as a "key = value" line so the file's rules apply; the result is true
// only if the value's text differs afterwards.
bool setSetting(const char* key, const std::string& value) {
    Config& config = Config::getInstance();
    const std::string before = config.valueText(key);
    config.parseLine(std::string(key) + " = " + value);
    return config.valueText(key) != before;
}

int choiceIndex(const MenuItem& item) {
    const std::string now = Config::getInstance().valueText(item.setting);
    for (size_t i = 0; i < item.choices.size(); ++i)
        if (now == item.choices[i].value) return static_cast<int>(i);
    // -1 when the current text matches no listed choice, for example a value written into the file
    // by hand.
    return -1;
}

// direction -1 lowers, +1 raises, 0 flips a toggle or walks a choice on; true when the value changed.
bool changeItem(const MenuItem& item, int direction) {
    // An item without a setting never changes, whatever its kind.
    if (!item.setting) return false;
    const Config& config = Config::getInstance();
    switch (item.kind) {
        case MenuItemKind::Toggle:
            // The direction is ignored: any text other than "true" becomes "true".
            return setSetting(item.setting, config.valueText(item.setting) == "true" ? "false" : "true");
        case MenuItemKind::Range: {
            if (direction == 0) return false;
            // strtod gives 0 for text that is not a number.
            const double now = std::strtod(config.valueText(item.setting).c_str(), nullptr);
            // Whole steps from the minimum, so a value from the file between steps snaps onto one.
            const double steps = std::round((now - item.minimum) / item.step) + direction;
            // With minimum 30 and step 5, a value of 62 going up gives round(32 / 5) + 1 = 7
            // steps, which is 65. At either end the clamp returns the same value, so nothing
            // changes and false comes back.
            const double next = std::clamp(item.minimum + steps * item.step, item.minimum, item.maximum);
            return setSetting(item.setting, numberText(next));
        }
        case MenuItemKind::Choice: {
            if (item.choices.empty()) return false;
            const int count = static_cast<int>(item.choices.size());
            const int now = choiceIndex(item);
            // An unknown current value goes to the first choice in either direction. Adding count
            // - 1 steps back one with wrap-around: with 3 choices, going down from 0 gives 2. A
            // direction of 0 walks forwards.
            const int next = now < 0 ? 0 : (now + (direction < 0 ? count - 1 : 1)) % count;
            return setSetting(item.setting, item.choices[static_cast<size_t>(next)].value);
        }
        case MenuItemKind::Action: return false;
    }
    return false;
}

// The item under a window point, among the rows shown from `first` on; -1 for none.
int itemAt(const MenuLayout& layout, size_t count, int first, float x, float y) {
    if (x < layout.left || x > layout.right || y < layout.firstRowTop) return -1;
    // The row is the distance below the first row divided by the row height, truncated: at
    // firstRowTop 100 and rowHeight 40, y 185 is row 2.
    const int row = static_cast<int>((y - layout.firstRowTop) / layout.rowHeight);
    if (row >= static_cast<int>(layout.visibleRows)) return -1;
    // In a list shorter than the visible rows, the empty rows hit nothing.
    return first + row < static_cast<int>(count) ? first + row : -1;
}

}  // namespace

// The caller keeps the last pointer position between calls and this updates it, so pointerMoved is
// true only on frames where the cursor moved; call this once per frame. The arrows and W, A, S, D
// both move, and Enter, keypad Enter and Space all activate.
MenuInput menuInputFromKeyboardAndMouse(const Input& input, int32_t& lastPointerX, int32_t& lastPointerY) {
    MenuInput menu;
    menu.up = input.pressed[GLFW_KEY_UP] || input.pressed[GLFW_KEY_W];
    menu.down = input.pressed[GLFW_KEY_DOWN] || input.pressed[GLFW_KEY_S];
    menu.left = input.pressed[GLFW_KEY_LEFT] || input.pressed[GLFW_KEY_A];
    menu.right = input.pressed[GLFW_KEY_RIGHT] || input.pressed[GLFW_KEY_D];
    menu.activate = input.pressed[GLFW_KEY_ENTER] || input.pressed[GLFW_KEY_KP_ENTER] || input.pressed[GLFW_KEY_SPACE];
    menu.back = input.pressed[keys::kQuit];
    menu.click = input.pressed[GLFW_MOUSE_BUTTON_LEFT];
    menu.pointerMoved = input.cursorX != lastPointerX || input.cursorY != lastPointerY;
    lastPointerX = input.cursorX;
    lastPointerY = input.cursorY;
    menu.pointerX = static_cast<float>(input.cursorX);
    menu.pointerY = static_cast<float>(input.cursorY);
    return menu;
}

MenuInput menuInputFromPad(const PadPresses& pad, bool stick) {
    MenuInput menu;
    menu.up = pad.pressed(GLFW_GAMEPAD_BUTTON_DPAD_UP) || (stick && pad.pressed(padinput::kStickUp));
    menu.down = pad.pressed(GLFW_GAMEPAD_BUTTON_DPAD_DOWN) || (stick && pad.pressed(padinput::kStickDown));
    menu.left = pad.pressed(GLFW_GAMEPAD_BUTTON_DPAD_LEFT) || (stick && pad.pressed(padinput::kStickLeft));
    menu.right = pad.pressed(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT) || (stick && pad.pressed(padinput::kStickRight));
    menu.activate = pad.pressed(GLFW_GAMEPAD_BUTTON_A);
    menu.back = pad.pressed(GLFW_GAMEPAD_BUTTON_B);
    return menu;
}

bool padStickAtRest(const PadState& pad, float deadZone) {
    // With no pad connected the stick counts as at rest, so a check waiting for the stick to
    // settle never blocks.
    return !pad.connected || (std::fabs(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X]) <= deadZone &&
                              std::fabs(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]) <= deadZone);
}

MenuInput menuInputFromPad(const PadState& now, const PadState& before) {
    // The earlier state is read first and then the current one into one PadPresses, and the stick
    // counts as well (the default).
    PadPresses presses;
    presses.read(before);
    presses.read(now);
    return menuInputFromPad(presses);
}

MenuInput combinedMenuInput(const MenuInput& base, const MenuInput& pad) {
    // click, pointerMoved and the pointer's position come only from base.
    MenuInput menu = base;
    menu.up |= pad.up;
    menu.down |= pad.down;
    menu.left |= pad.left;
    menu.right |= pad.right;
    menu.activate |= pad.activate;
    menu.back |= pad.back;
    return menu;
}

bool anyMenuPress(const MenuInput& input) {
    return input.up || input.down || input.left || input.right || input.activate || input.back;
}

namespace {
// The panel's height with `rows` rows shown: margins, title, rows, the note line.
float panelHeight(const MenuLayout& layout, size_t rows) {
    // With rowHeight 40 and titleSize 65, this is 40 + 104 + 40 × rows + 12 + 40: 396 for five
    // rows.
    const float margin = std::round(layout.rowHeight * 0.5f);
    return 2.0f * margin + std::round(layout.titleSize * 1.6f) + layout.rowHeight * static_cast<float>(rows) +
           std::round(layout.rowHeight * 0.3f) + layout.rowHeight;
}
}  // namespace

MenuLayout menuLayout(int width, int height, size_t count) {
    MenuLayout layout;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float scale = textScale();
    // At 1080 pixels high and text scale 1, the title is 98, a row 64 and the text 40.
    layout.titleSize = std::max(14.0f, std::round(scale * h / 11.0f));
    // A seventeenth of the height a row; a longer list scrolls. Packing the rows closer made
    // their text smaller than a thirtieth of the height, too small on a handheld's screen.
    // Text never below 10 pixels.
    layout.rowHeight = std::max(14.0f, std::round(scale * h / 17.0f));
    layout.textSize = std::max(10.0f, std::round(layout.rowHeight * 0.62f));
    // Rows are dropped one at a time until the panel fits the height, never below one; an empty
    // list keeps 0.
    layout.visibleRows = count;
    while (layout.visibleRows > 1 && panelHeight(layout, layout.visibleRows) > h) --layout.visibleRows;

    const float margin = std::round(layout.rowHeight * 0.5f);
    layout.panelTop = std::max(0.0f, std::round((h - panelHeight(layout, layout.visibleRows)) * 0.5f));
    layout.titleTop = layout.panelTop + margin;
    layout.firstRowTop = layout.titleTop + std::round(layout.titleSize * 1.6f);
    const float rowsHeight = layout.rowHeight * static_cast<float>(layout.visibleRows);
    layout.noteTop = layout.firstRowTop + rowsHeight + std::round(layout.rowHeight * 0.3f);
    layout.panelBottom = layout.noteTop + layout.rowHeight + margin;
    // Rows as wide as their text needs at most, never the whole of a wide screen.
    const float rowWidth = std::min(w * 0.8f, h * scale);
    layout.left = std::round((w - rowWidth) * 0.5f);
    layout.right = layout.left + rowWidth;
    return layout;
}

int firstVisibleRow(const MenuLayout& layout, size_t count, int selected) {
    const int shown = static_cast<int>(layout.visibleRows), total = static_cast<int>(count);
    // No scrolling when every row fits, or when no row is shown.
    if (shown >= total || shown <= 0) return 0;
    // The selected row is kept in the middle where it can be: with 20 items and 7 shown, selection
    // 10 starts at 7, and selection 19 starts at 16, clamped to 13.
    return std::clamp(selected - shown / 2, 0, total - shown);
}

MenuResult navigateMenu(const std::vector<MenuItem>& items, int& selected, const MenuInput& input,
                        const MenuLayout& layout) {
    MenuResult result;
    const int count = static_cast<int>(items.size());
    if (count == 0) return result;
    // Clamping first lets a stale index from a longer list still land on an item.
    selected = std::clamp(selected, 0, count - 1);
    // The rows as the player sees them: as the last frame drew them.
    const int first = firstVisibleRow(layout, items.size(), selected);
    const int pointed = itemAt(layout, items.size(), first, input.pointerX, input.pointerY);
    // Hovering selects only when the pointer moved, so a mouse lying still does not take the
    // selection back from the keys.
    if (input.pointerMoved && pointed >= 0) selected = pointed;

    // Back comes before a click, and a click before the keys, which keeps it to one outcome per
    // frame.
    if (input.back) {
        result.outcome = MenuOutcome::Back;
        return result;
    }
    if (input.click) {
        if (pointed < 0) {
            result.outcome = MenuOutcome::ClickedOutside;
            return result;
        }
        selected = pointed;
        const MenuItem& item = items[static_cast<size_t>(pointed)];
        result.item = pointed;
        if (item.kind == MenuItemKind::Action) {
            result.outcome = MenuOutcome::Activated;
        } else {
            const float middle = 0.5f * (layout.left + layout.right);
            // A toggle flips wherever it is clicked; a range or choice goes down left of the rows'
            // middle and up right of it.
            const int direction = item.kind == MenuItemKind::Toggle ? 0 : (input.pointerX < middle ? -1 : 1);
            if (changeItem(item, direction)) result.outcome = MenuOutcome::Changed;
        }
        return result;
    }
    // Up and down stop at the ends instead of wrapping.
    if (input.up) selected = std::max(selected - 1, 0);
    if (input.down) selected = std::min(selected + 1, count - 1);
    const MenuItem& item = items[static_cast<size_t>(selected)];
    result.item = selected;
    if (input.activate) {
        // Enter on a range or choice raises it one step.
        if (item.kind == MenuItemKind::Action) result.outcome = MenuOutcome::Activated;
        else if (changeItem(item, item.kind == MenuItemKind::Toggle ? 0 : 1)) result.outcome = MenuOutcome::Changed;
    } else if ((input.left || input.right) && item.kind != MenuItemKind::Action) {
        // Left and Right do nothing on an Action row. result.item names the selected row even when
        // the outcome is None.
        if (changeItem(item, input.left ? -1 : 1)) result.outcome = MenuOutcome::Changed;
    }
    return result;
}

std::string menuItemText(const MenuItem& item) {
    // Action rows, and rows without a setting, read their label alone.
    if (item.kind == MenuItemKind::Action || !item.setting) return item.label;
    const std::string value = Config::getInstance().valueText(item.setting);
    std::string shown = value;
    if (item.kind == MenuItemKind::Toggle) {
        shown = value == "true" ? "on" : "off";
    } else if (item.kind == MenuItemKind::Choice) {
        // A value that matches no choice is shown as its raw text.
        for (const MenuChoice& choice : item.choices)
            if (value == choice.value) shown = choice.label;
    } else {
        // The value goes through strtod and %g, so "60.000" reads "60", followed by the unit.
        shown = numberText(std::strtod(value.c_str(), nullptr)) + item.unit;
    }
    return std::string(item.label) + ": " + shown;
}

namespace {
// Large text (text_size) or a long value: the line shrinks to its row rather than run past the panel.
float fittedSize(ScreenOverlay& overlay, const std::string& text, float size, float width) {
    const float needed = overlay.textWidth(text, size);
    // With size 40, room 1080 and a need of 1350, floor(40 × 1080 / 1350) gives 32, with a floor
    // of 8.
    return needed > width ? std::max(8.0f, std::floor(size * width / needed)) : size;
}
}  // namespace

void drawMenu(ScreenOverlay& overlay, const std::string& title, const std::vector<MenuItem>& items, int selected,
              const MenuLayout& layout, const std::string& note, const std::string& secondNote) {
    const float centre = 0.5f * (layout.left + layout.right);
    // A calm panel behind the list, whatever the level shows behind it; a second note line
    // lengthens it downwards (only short lists have one, so there is room below).
    const float margin = std::round(layout.rowHeight * 0.5f);
    const float secondNoteTop = layout.noteTop + std::round(layout.rowHeight * 0.8f);
    // The second line sits 0.8 of a row below the first, and the panel grows by the same amount.
    const float panelBottom = secondNote.empty() ? layout.panelBottom : layout.panelBottom + secondNoteTop - layout.noteTop;
    overlay.drawRectangle(glm::vec2(layout.left - margin, layout.panelTop),
                          glm::vec2(layout.right + margin, panelBottom), glm::vec4(0.05f, 0.05f, 0.08f, 0.7f));
    overlay.drawTextCentred(title, centre, layout.titleTop, layout.titleSize, glm::vec4(1.0f, 0.95f, 0.8f, 1.0f));
    // This is the same first row navigateMenu works out, so clicks hit the rows as drawn.
    const int first = firstVisibleRow(layout, items.size(), selected);
    const int last = std::min(first + static_cast<int>(layout.visibleRows), static_cast<int>(items.size()));
    for (int i = first; i < last; ++i) {
        const float top = layout.firstRowTop + layout.rowHeight * static_cast<float>(i - first);
        const bool chosen = i == selected;
        const MenuItem& item = items[static_cast<size_t>(i)];
        if (chosen)
            overlay.drawRectangle(glm::vec2(layout.left, top), glm::vec2(layout.right, top + layout.rowHeight - 2.0f),
                                  glm::vec4(1.0f, 0.85f, 0.3f, 0.25f));
        std::string text = menuItemText(item);
        if (chosen && item.kind != MenuItemKind::Action && item.kind != MenuItemKind::Toggle)
            text = "\u2039  " + text + "  \u203A";  // Left and Right change it
        // Text is centred vertically in its row and raised one pixel.
        const float textTop = top + 0.5f * (layout.rowHeight - layout.textSize) - 1.0f;
        overlay.drawTextCentred(text, centre, textTop, fittedSize(overlay, text, layout.textSize, layout.right - layout.left),
                                chosen ? glm::vec4(1.0f, 0.9f, 0.5f, 1.0f) : glm::vec4(0.92f, 0.92f, 0.92f, 1.0f));
        // More rows above or below the ones shown: a mark at the row's right end.
        const bool moreAbove = i == first && first > 0;
        const bool moreBelow = i == last - 1 && last < static_cast<int>(items.size());
        // Only the first and last rows shown can carry a mark, and only when rows are hidden on
        // that side.
        if (moreAbove || moreBelow)
            overlay.drawTextCentred(moreAbove ? "\u25B2" : "\u25BC", layout.right - layout.textSize, textTop,
                                    layout.textSize, glm::vec4(0.8f, 0.85f, 1.0f, 1.0f));
    }
    // The note may use the panel's full width, margins included, at 85% of the row text's size.
    if (!note.empty())
        overlay.drawTextCentred(note, centre, layout.noteTop,
                                fittedSize(overlay, note, layout.textSize * 0.85f, layout.right - layout.left + 2.0f * margin),
                                glm::vec4(0.8f, 0.85f, 1.0f, 1.0f));
    // The second note is drawn smaller and dimmer, at 75% of the row text's size.
    if (!secondNote.empty())
        overlay.drawTextCentred(secondNote, centre, secondNoteTop,
                                fittedSize(overlay, secondNote, layout.textSize * 0.75f,
                                           layout.right - layout.left + 2.0f * margin),
                                glm::vec4(0.7f, 0.75f, 0.85f, 1.0f));
}
