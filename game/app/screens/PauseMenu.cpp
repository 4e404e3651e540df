/*
 * Drives the pause menu's five screens (pause, settings, quit question, levels, controls) from
 * keys, mouse and pad, once per frame, and draws the current one. run reads the pad and picks one
 * path: a running key capture, the P/Start toggle, opening on focus loss, or navigating the
 * current screen's rows and handing the result to that screen's handler. A handler either switches
 * `screen` and `selectedItem` or returns a PauseChoice for the level run. Handlers clear the
 * presses they used from Input, so Escape, P or a click spent in the menu does not also act in the
 * level. draw and run get the same rows through currentItems.
 */
#include "app/screens/PauseMenu.h"

#include <algorithm>

#include <GLFW/glfw3.h>

#include "core/Config.h"
#include "core/ControlPrompts.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "render/ScreenOverlay.h"

namespace {
// Indices of the rows in pauseMenuItems and quitQuestionItems; their order must match those lists,
// since result.item is compared against them.
enum PauseItem { kResume, kRestart, kSettings, kLevels, kQuit };
enum QuitQuestionItem { kYes, kNo };

// A choice of one kind, every other field left at its default.
PauseChoice choice(PauseChoice::Kind kind) {
    PauseChoice made;
    made.kind = kind;
    return made;
}
}  // namespace

// Function-local statics give each list one lasting instance, so the returned references stay
// valid for the program's life.
const std::vector<MenuItem>& pauseMenuItems() {
    static const std::vector<MenuItem> items = {
        {"Resume"}, {"Restart level"}, {"Settings"}, {"Levels"}, {"Quit"},
    };
    return items;
}

const std::vector<MenuItem>& quitQuestionItems() {
    static const std::vector<MenuItem> items = {{"Yes"}, {"No"}};
    return items;
}

// Range rows list, after the Config key, the lowest value, the highest, the step and a suffix
// (field of view 50 to 90 in steps of 5); Choice rows pair a stored value with the text shown.
// runSettingsScreen treats the last row as Back and finds the Controls row by its label, so Back
// must stay last.
const std::vector<MenuItem>& settingsMenuItems() {
    using K = MenuItemKind;
    static const std::vector<MenuItem> items = {
        {"Mouse sensitivity", K::Range, "mouse_sensitivity", 0.01, 1.0, 0.01},
        {"Field of view", K::Range, "field_of_view", 50, 90, 5, "\u00B0"},
        {"Music volume", K::Range, "music_volume", 0, 100, 10, "%"},
        {"Effects volume", K::Range, "effects_volume", 0, 100, 10, "%"},
        {"Full screen", K::Choice, "fullscreen", 0, 0, 0, "",
         {{"false", "windowed"}, {"borderless", "borderless"}, {"true", "exclusive"}}},
        {"Render scale", K::Choice, "render_scale", 0, 0, 0, "",
         {{"auto", "auto"}, {"1", "1"}, {"0.9", "0.9"}, {"0.8", "0.8"}, {"0.7", "0.7"}, {"0.6", "0.6"},
          {"0.5", "0.5"}, {"0.42", "0.42"}, {"0.35", "0.35"}, {"0.3", "0.3"}, {"0.25", "0.25"}}},
        {"Target frame rate", K::Range, "target_fps", 10, 300, 5, " fps"},
        {"Aiming mark", K::Toggle, "aim_mark"},
        {"Level timer", K::Toggle, "show_timer"},
        {"Vertical sync", K::Toggle, "vsync"},
        {"Invert mouse look", K::Toggle, "mouse_invert_y"},
        {"Invert stick look", K::Toggle, "stick_invert_y"},
        {"Forgiving jumps", K::Toggle, "jump_grace"},
        {"Game speed", K::Range, "game_speed", 50, 100, 10, "%"},
        {"Text size", K::Range, "text_size", 100, 200, 25, "%"},
        {"Reduce flashing", K::Toggle, "reduce_flashing"},
        {"Prompts", K::Choice, "prompts", 0, 0, 0, "", {{"auto", "device used last"}, {"keyboard", "keyboard"}, {"controller", "controller"}}},
        {"Respawn by pressing Y twice", K::Toggle, "respawn_double_press"},
        {"Ghost of the best run", K::Toggle, "ghost"},
        {kControlsTitle},
        {"Back"},
    };
    return items;
}

// Back to the top screen with the given row selected, dropping any note from the screen left
// behind.
void PauseMenu::showPauseScreen(int selected) {
    screen = Screen::Pause;
    selectedItem = selected;
    note.clear();
}

// Opening always starts on Resume; the cursor position is kept as the starting point for run's
// pointer input.
PauseChoice PauseMenu::open(const Input& input) {
    showPauseScreen(kResume);
    lastPointerX = input.cursorX;
    lastPointerY = input.cursorY;
    // A stick already pushed when the pause opens is marked so it cannot move the menu; run clears
    // the mark once the stick rests.
    stickHeldFromPlay = !padStickAtRest(input.pad, Config::getInstance().stick_dead_zone);
    return choice(PauseChoice::Kind::Pause);
}

PauseChoice PauseMenu::run(Input& input, bool paused, bool focusLost, int width, int height) {
    // The pad is read every frame, paused or not, so its press tracking stays current.
    pad.read(input.pad);
    const bool startPressed = pad.pressed(GLFW_GAMEPAD_BUTTON_START);
    if (stickHeldFromPlay && padStickAtRest(input.pad, Config::getInstance().stick_dead_zone)) stickHeldFromPlay = false;
    // While stickHeldFromPlay is set, the stick is left out of the pad's menu input.
    const MenuInput padInput = menuInputFromPad(pad, !stickHeldFromPlay);
    // What the pad did for the menus (A resuming, say) must not reach the level as well.
    const bool tookPadPress = startPressed || (paused && anyMenuPress(padInput));
    PauseChoice made;
    // While the Controls page waits for a key to bind, all input goes to the capture, ahead of the
    // pause toggle below.
    const bool capturing = paused && screen == Screen::Controls && controls.capturing();
    if (capturing) {
        // P and Start are the capture's to refuse or cancel, not a resume.
        made = runControlsPage(input, nullptr);
    } else if (input.pressed[keys::kPause] || startPressed) {
        // P is used up here so the level does not also see it this frame.
        input.pressed[keys::kPause] = 0;
        if (paused) {
            // The keys and clicks that worked the menu stay out of the level.
            input.clearEdges();
            made = choice(PauseChoice::Kind::Resume);
        } else {
            made = open(input);
        }
    } else if (!paused) {
        // Unpaused with no P or Start: only a lost focus opens the menu, otherwise nothing is
        // chosen.
        if (focusLost) made = open(input);
    } else {
        const std::vector<MenuItem>& items = currentItems();
        const MenuInput menuInput =
            combinedMenuInput(menuInputFromKeyboardAndMouse(input, lastPointerX, lastPointerY), padInput);
        const MenuResult result = navigateMenu(items, selectedItem, menuInput, menuLayout(width, height, items.size()));
        switch (screen) {
            case Screen::Pause: made = runPauseScreen(input, result); break;
            case Screen::Settings: made = runSettingsScreen(input, result); break;
            case Screen::ConfirmQuit: made = runQuitQuestion(input, result); break;
            case Screen::Levels: made = runLevelsScreen(input, result); break;
            case Screen::Controls: made = runControlsPage(input, &result); break;
        }
    }
    // Set on every path, including those that choose nothing, so the level can drop this frame's
    // pad presses.
    made.tookPadPress = tookPadPress;
    return made;
}

PauseChoice PauseMenu::runPauseScreen(Input& input, const MenuResult& result) {
    // Escape (and B) leave this menu as they leave any other: back into the level. The
    // quit is the Quit item's, behind its question.
    const bool resumes = result.outcome == MenuOutcome::ClickedOutside || result.outcome == MenuOutcome::Back ||
                         (result.outcome == MenuOutcome::Activated && (result.item == kResume || result.item == kRestart));
    if (resumes) {
        input.clearEdges();
        // Resume and Restart both unpause; only the Restart row makes it a Restart.
        return choice(result.outcome == MenuOutcome::Activated && result.item == kRestart ? PauseChoice::Kind::Restart
                                                                                           : PauseChoice::Kind::Resume);
    }
    // Any other outcome that is not an activation keeps the screen as it is.
    if (result.outcome != MenuOutcome::Activated) return {};
    if (result.item == kSettings) {
        screen = Screen::Settings;
        selectedItem = 0;
        note.clear();
    } else if (result.item == kLevels) {
        screen = Screen::Levels;
        selectedItem = 0;
        note.clear();
    } else if (result.item == kQuit) {
        screen = Screen::ConfirmQuit;
        // The question opens on No, so a second press of A or Enter does not quit.
        selectedItem = kNo;
    }
    return {};
}

PauseChoice PauseMenu::runQuitQuestion(Input& input, const MenuResult& result) {
    // Only an activated Yes quits; Escape, B or a click outside count as No.
    if (result.outcome == MenuOutcome::Activated && result.item == kYes) return choice(PauseChoice::Kind::Quit);
    const bool no = result.outcome == MenuOutcome::Back || result.outcome == MenuOutcome::ClickedOutside ||
                    (result.outcome == MenuOutcome::Activated && result.item == kNo);
    if (no) {
        // Escape means "no" here, not "quit".
        input.pressed[keys::kQuit] = 0;
        // Returns to the pause screen with Quit still selected, where the player left it.
        showPauseScreen(kQuit);
    }
    return {};
}

PauseChoice PauseMenu::runLevelsScreen(Input& input, const MenuResult& result) {
    // The last Levels row is Back, appended by setLevelRows after the levels.
    const bool backItem = result.outcome == MenuOutcome::Activated && result.item == static_cast<int>(levelItems.size()) - 1;
    if (result.outcome == MenuOutcome::Back || backItem) {
        input.pressed[keys::kQuit] = 0;  // "back" here, not "quit"
        showPauseScreen(kLevels);
        return {};
    }
    if (result.outcome != MenuOutcome::Activated) return {};
    PauseChoice made = choice(PauseChoice::Kind::PlayLevel);
    // Rows and levelNumbers are filled in the same order, so row i plays levelNumbers[i]; Back,
    // the only extra row, was handled above.
    made.level = levelNumbers[static_cast<size_t>(result.item)];
    return made;
}

// Each row reads as the number, two spaces, then the caller's text: 3 and "Bridge" give "3
// Bridge".
void PauseMenu::setLevelRows(const std::vector<std::pair<int, std::string>>& rows) {
    levelLabels.clear();
    levelNumbers.clear();
    for (const auto& [number, label] : rows) {
        levelNumbers.push_back(number);
        levelLabels.push_back(std::to_string(number) + "  " + label);
    }
    levelLabels.push_back("Back");
    // The items point into levelLabels, which does not change again until the next call.
    levelItems.clear();
    // Items are made only after every label is in place, because pushing a label could reallocate
    // levelLabels and move the strings whose c_str pointers the items hold.
    for (const std::string& label : levelLabels) levelItems.push_back(MenuItem{label.c_str()});
}

PauseChoice PauseMenu::runControlsPage(Input& input, const MenuResult* result) {
    // A null result means a key capture is running and the input goes to it; otherwise the page
    // acts on the navigated row.
    const ControlsPage::Outcome outcome = result ? controls.choose(*result) : controls.capture(input, pad);
    if (outcome.back) {
        input.pressed[keys::kQuit] = 0;  // "back" here, not "quit"
        screen = Screen::Settings;
        // Leaving Controls reselects the Controls row in the settings list, found by its label.
        selectedItem = static_cast<int>(std::find_if(settingsMenuItems().begin(), settingsMenuItems().end(),
                                                     [](const MenuItem& item) { return item.label == kControlsTitle; }) -
                                        settingsMenuItems().begin());
        return {};
    }
    // changed is a mask of actions; zero means no binding changed this frame.
    if (!outcome.changed) return {};
    PauseChoice made = choice(PauseChoice::Kind::BindingsChanged);
    made.bindings = outcome.changed;
    return made;
}

PauseChoice PauseMenu::runSettingsScreen(Input& input, const MenuResult& result) {
    const std::vector<MenuItem>& items = settingsMenuItems();
    const bool backItem = result.outcome == MenuOutcome::Activated && result.item == static_cast<int>(items.size()) - 1;
    if (result.outcome == MenuOutcome::Back || backItem) {
        // Escape means "back" here, not "quit".
        input.pressed[keys::kQuit] = 0;
        showPauseScreen(kSettings);
        return {};
    }
    // Activating the Controls row opens that page rather than reporting a setting.
    if (result.outcome == MenuOutcome::Activated && items[static_cast<size_t>(result.item)].label == kControlsTitle) {
        screen = Screen::Controls;
        selectedItem = 0;
        note.clear();
        controls.open();
        return {};
    }
    // Only a Changed outcome reports a setting; the level run gets its Config key and row label to
    // apply it and write the note.
    if (result.outcome != MenuOutcome::Changed) return {};
    const MenuItem& item = items[static_cast<size_t>(result.item)];
    PauseChoice made = choice(PauseChoice::Kind::SettingChanged);
    made.setting = item.setting;
    made.label = item.label;
    return made;
}

// Pause is the fallback, so every Screen value yields a list.
const std::vector<MenuItem>& PauseMenu::currentItems() const {
    switch (screen) {
        case Screen::Controls: return controls.items();
        case Screen::Settings: return settingsMenuItems();
        case Screen::ConfirmQuit: return quitQuestionItems();
        case Screen::Levels: return levelItems;
        case Screen::Pause: break;
    }
    return pauseMenuItems();
}

void PauseMenu::draw(ScreenOverlay& overlay) const {
    // Half-transparent black dims the paused picture under the menu.
    overlay.fillScreen(glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    const std::vector<MenuItem>& items = currentItems();
    const char* title = screen == Screen::Levels        ? kLevelsTitle
                        : screen == Screen::Controls    ? kControlsTitle
                        : screen == Screen::Settings    ? kSettingsTitle
                        : screen == Screen::ConfirmQuit ? kQuitQuestionTitle
                                                        : kPausedTitle;
    // Without a message the line under the list names the controls of the device in use; on
    // the pause screen the level's best time and medals come first, the controls under them.
    const std::string footer = menuFooterPrompt(promptDevice(), screen == Screen::Settings);
    const MenuLayout layout = menuLayout(overlay.width, overlay.height, items.size());
    // The Controls page says what to press and what changed; a file that could not be saved first.
    if (screen == Screen::Controls && note.empty() && !controls.note().empty())
        drawMenu(overlay, title, items, selectedItem, layout, controls.note(), footer);
    else if (!note.empty())
        drawMenu(overlay, title, items, selectedItem, layout, note);
    else if (screen == Screen::Pause && !levelLine.empty())
        drawMenu(overlay, title, items, selectedItem, layout, levelLine, footer);
    else
        drawMenu(overlay, title, items, selectedItem, layout, footer);
}
