// Menus are data: a list of items (label, kind, the setting it edits, its range) and
// one function that navigates any list and one that draws it. The pause screen and the
// settings screen are two such lists (PauseMenu.cpp). Settings are changed through
// Config::parseLine, so the file's rules (ranges, words like "auto") hold in the menu too.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/PressTracker.h"

class Input;
class ScreenOverlay;

enum class MenuItemKind {
    Action,  // Enter or a click does something (Resume, Back)
    Toggle,  // a true/false setting; Enter, Left, Right or a click flip it
    Range,   // a number setting from minimum to maximum in steps; Left/Right
    Choice,  // one of a few values of a setting; Left/Right walk them
};

struct MenuChoice {
    const char* value;  // as the settings file writes it
    const char* label;  // as the player reads it
};

struct MenuItem {
    const char* label;
    MenuItemKind kind = MenuItemKind::Action;
    const char* setting = nullptr;  // the Config key it edits (all kinds but Action)
    double minimum = 0.0, maximum = 0.0, step = 0.0;  // Range
    const char* unit = "";          // Range: written after the value ("%", "°")
    std::vector<MenuChoice> choices;  // Choice
};

// One frame's menu input, from whichever device: the keyboard and mouse here
// (menuInputFromKeyboardAndMouse), a pad's d-pad and buttons alike.
struct MenuInput {
    bool up = false, down = false, left = false, right = false;
    bool activate = false;  // Enter, a pad's A
    bool back = false;      // Escape, a pad's B
    bool click = false;     // primary button went down at pointer
    bool pointerMoved = false;
    float pointerX = 0.0f, pointerY = 0.0f;  // window pixels, y down
};
MenuInput menuInputFromKeyboardAndMouse(const Input& input, int32_t& lastPointerX, int32_t& lastPointerY);
// A pad's part, from the presses of this frame: the D-pad or the left stick pushed past
// half its travel moves (the stick only with `stick`), A takes, B goes back. Only new presses count.
MenuInput menuInputFromPad(const PadPresses& pad, bool stick = true);
// The left stick rests: both its axes within `deadZone` of the centre (or no pad at all).
bool padStickAtRest(const PadState& pad, float deadZone);
// The same from the pad's state now and in the frame before.
MenuInput menuInputFromPad(const PadState& now, const PadState& before);
// Both devices' input in one: either one's press counts; the pointer stays `base`'s.
MenuInput combinedMenuInput(const MenuInput& base, const MenuInput& pad);
bool anyMenuPress(const MenuInput& input);

// Where a list of count items goes in a window of width x height: readable from
// 640x360 to 4K, at 16:9 and 16:10 (sizes follow the height, the width is capped). The
// panel behind title, rows and note stays inside the window: a long list first packs
// its rows closer, then shows as many as fit and scrolls to keep the selected one in view.
struct MenuLayout {
    float left = 0, right = 0;  // of the rows
    float panelTop = 0, panelBottom = 0;
    float titleTop = 0, titleSize = 0;
    float firstRowTop = 0, rowHeight = 0, textSize = 0;
    float noteTop = 0;
    size_t visibleRows = 0;  // rows shown at once
};
MenuLayout menuLayout(int width, int height, size_t count);
// The first row shown when `selected` is: the list scrolled so that it is in view.
int firstVisibleRow(const MenuLayout& layout, size_t count, int selected);

enum class MenuOutcome {
    None,
    Activated,       // an Action item: item says which
    Changed,         // item's setting has a new value in Config
    Back,            // back / Escape
    ClickedOutside,  // a click on no item
};
struct MenuResult {
    MenuOutcome outcome = MenuOutcome::None;
    int item = -1;
};

// Moves the selection (keys, or the pointer over an item), changes a setting (Left/Right,
// Enter on a toggle, a click: on a range or choice the left half lowers it, the right half
// raises it), and tells what happened. At most one outcome per frame. The selection stops
// at the first and the last item: up from the top never lands on the bottom one (Quit).
MenuResult navigateMenu(const std::vector<MenuItem>& items, int& selected, const MenuInput& input,
                        const MenuLayout& layout);

// What a row reads, e.g. "Field of view: 60°", "Aiming mark: on".
std::string menuItemText(const MenuItem& item);

// Title, rows (the selected one marked), and a note line under them (may be empty), and
// under that a second, smaller one (the controls, where the first is about the level).
void drawMenu(ScreenOverlay& overlay, const std::string& title, const std::vector<MenuItem>& items, int selected,
              const MenuLayout& layout, const std::string& note, const std::string& secondNote = "");
