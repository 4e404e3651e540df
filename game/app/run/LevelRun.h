// One run of a level, as one owner: the player rig, the pause and the time it has taken,
// the render scale (AutoRenderScale), the frame cap, the pause and settings screens and
// the settings the player changed. The program entry (GameMain.cpp) makes one once the
// window is up and calls playFrame until the window is asked to close; the screens and
// passes it calls get what they draw or change and report back what the player chose.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/levels/PlayerRig.h"
#include "app/run/AutoRenderScale.h"
#include "app/run/FrameCap.h"
#include "app/run/LevelList.h"
#include "app/run/PausedTime.h"
#include "app/run/TimeTrial.h"
#include "app/screens/PauseMenu.h"
#include "render/HeldPicture.h"

struct GLFWwindow;
class FocusWatch;

class LevelRun {
public:
    // Set-up of physics, render targets, player rig, level and behaviours, in that order
    // (the window's GL context is current). focus: the window's focus, when it is watched.
    explicit LevelRun(FocusWatch* focus = nullptr);
    // One frame, from the clock read to the frame cap's wait (LevelFrame.cpp).
    void playFrame(GLFWwindow* window);
    void shutdown();

    // Pausing holds the level where it is: while paused the frame skips the behaviours, the
    // player's walk and the physics step (nothing that counts time runs), the music and the
    // cue are held and the pointer is free; the picture and the menu are still drawn. Every
    // way of pausing comes here (P, the pause menu, losing the focus, a pad's Start); it
    // logs "game paused" / "game resumed".
    bool paused() const { return isPaused; }
    void setPaused(bool pause);

private:
    // What the player chose on the screens (or Alt+Enter) this frame.
    void act(const PauseChoice& choice);
    void settingChanged(const char* key, const char* label);
    void bindingsChanged(uint32_t actions);  // a bit per action (1 << action)
    bool applySetting(const std::string& key);
    void toggleBorderless();
    // Restart level: a fresh attempt, as if the level had just been loaded (the player at
    // the level's start, checkpoints and hints untaken, the timer waiting).
    void restartLevel();
    // The pause screen's Levels list, with the best times as they are now.
    void showLevelList();
    // The best times of the launcher's chain of levels added up, when each has one.
    std::optional<double> bestTimesSum();

    FocusWatch* focus;
    PlayerRig rig;
    bool isPaused = false;
    PausedTime pausedTime;
    AutoRenderScale renderScale;
    FrameCap frameCap;
    // A paused frame shows a still picture: a thirtieth of a second each is enough for the
    // menu and keeps the processor free while the player is away.
    FrameCap pausedFrameCap;
    // The picture of the moment of pausing, under the menu of every paused frame. A paused
    // frame that would show what the last one showed draws nothing and swaps nothing.
    HeldPicture heldPicture;
    PauseMenu::Look shownMenu;
    double pausedFrameDrawnAt = 0.0;
    PauseMenu menu;
    std::vector<std::string> changedKeys;  // what the player changed in this run, for the file
    bool firstFrame = true;
    TimeTrial timeTrial;
    std::vector<LevelListEntry> levelList;
    glm::vec3 levelStart{0.0f};  // where the level's start point put the player
};

// One line on the level's state, for the pause log and bug reports: frame count,
// the goals' timers and a sum over every object's position.
std::string levelStateSummary();
