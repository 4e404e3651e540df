// The pause screen and the settings screen over the paused level: what they show, how
// they are driven (keys, the mouse, a pad) and what the player chose there. On the pause
// screen Escape and B resume, as "back" does in every menu; Quit asks first. Keys and
// buttons are only taken when pressed on the screen: what the player held in play does not
// choose anything until it has been let go. The level
// run owns one, calls `run` once per frame and acts on the choice (pausing, resuming,
// restarting, applying and saving a setting); it draws the menu over its paused picture.
// Both screens are menu lists (MenuList.h); the settings screen's rows are settingsMenuItems().
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/ControlsPage.h"
#include "app/screens/MenuList.h"
#include "core/PressTracker.h"

class Input;
class ScreenOverlay;

// What the player chose this frame.
struct PauseChoice {
    enum class Kind {
        None,
        Pause,           // P, a pad's Start, or the window lost the focus
        Resume,          // P, Start, the Resume item, a click outside the menu
        Restart,         // Restart level: resume and go back to the level's start
        Quit,            // the Quit item: end the run as Escape does
        SettingChanged,  // a settings row changed its key's value in Config
        PlayLevel,       // a level of the Levels list: play it, as its digit key does
        BindingsChanged, // the Controls page changed the bindings of `bindings`
    } kind = Kind::None;
    uint32_t bindings = 0;          // BindingsChanged: a bit per action (1 << action)
    int level = 0;                  // PlayLevel: its number
    const char* setting = nullptr;  // SettingChanged: the key
    const char* label = nullptr;    // SettingChanged: its row's label, for the note
    // A pad press drove the menu this frame: the level must not see it as well.
    bool tookPadPress = false;
};

class PauseMenu {
public:
    // Once per frame, after the event poll and the pad's read. paused: the level is paused
    // as the frame begins; focusLost: the window has just lost the focus. Keys the menus
    // used are taken out of `input`. width x height: the window's drawable size.
    PauseChoice run(Input& input, bool paused, bool focusLost, int width, int height);
    // Under the menu's rows: why a setting waits for the next start, or why it was not saved.
    void setNote(std::string text) { note = std::move(text); }
    // Under the pause screen's rows while no note is: the level's best time and medals.
    void setLevelLine(std::string text) { levelLine = std::move(text); }
    // The Levels screen's rows: each level's number and what it reads (title, best, medal).
    void setLevelRows(const std::vector<std::pair<int, std::string>>& rows);
    // The dimmed picture, the title, the menu.
    void draw(ScreenOverlay& overlay) const;
    // What the menu shows now: a paused frame that would show the same need not be drawn.
    struct Look {
        int screen = -1, selected = -1;
        std::string note;
        bool operator==(const Look& other) const {
            return screen == other.screen && selected == other.selected && note == other.note;
        }
        bool operator!=(const Look& other) const { return !(*this == other); }
    };
    Look look() const {
        return {static_cast<int>(screen), selectedItem, screen == Screen::Controls ? note + controls.note() : note};
    }

private:
    enum class Screen { Pause, Settings, ConfirmQuit, Levels, Controls };
    PauseChoice open(const Input& input);
    PauseChoice runPauseScreen(Input& input, const MenuResult& result);
    PauseChoice runSettingsScreen(Input& input, const MenuResult& result);
    PauseChoice runQuitQuestion(Input& input, const MenuResult& result);
    PauseChoice runLevelsScreen(Input& input, const MenuResult& result);
    PauseChoice runControlsPage(Input& input, const MenuResult* result);
    void showPauseScreen(int selected);
    const std::vector<MenuItem>& currentItems() const;

    Screen screen = Screen::Pause;
    int selectedItem = 0;
    int32_t lastPointerX = 0, lastPointerY = 0;
    PadPresses pad;
    // The left stick was off its rest when the pause opened (the player was walking): it
    // is the level's until it has come back to rest, and moves no menu before that.
    bool stickHeldFromPlay = false;
    std::string note;
    std::string levelLine;
    std::vector<std::string> levelLabels;  // the Levels screen's rows, Back last
    std::vector<int> levelNumbers;
    std::vector<MenuItem> levelItems;
    ControlsPage controls;
};

// The rows of the settings screen, in order; one row per setting.
const std::vector<MenuItem>& settingsMenuItems();
// The rows of the pause screen.
const std::vector<MenuItem>& pauseMenuItems();
// The question Quit asks before it ends the game: its rows, Yes and No (No chosen first).
const std::vector<MenuItem>& quitQuestionItems();

inline constexpr const char* kPausedTitle = "Paused";
inline constexpr const char* kQuitQuestionTitle = "Quit the game?";
inline constexpr const char* kSettingsTitle = "Settings";
inline constexpr const char* kLevelsTitle = "Levels";
inline constexpr const char* kRestartNote = "applies at the next start";
