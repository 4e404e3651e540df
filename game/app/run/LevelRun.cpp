/*
 * Sets up a level run, pauses and resumes it, carries out what the player chose on the pause and
 * settings screens, and closes the run down. The constructor builds physics, the render targets
 * and finishing passes, the player rig and the level, starts every behaviour, and then the time
 * trial. setPaused changes the sound, the pointer, the held picture and the cameras' reference
 * together. act sends each PauseChoice to setPaused, restartLevel, endRun, settingChanged or
 * bindingsChanged. The last two collect changedKeys and save all of them on each change. shutdown
 * writes the run's results before physics is torn down.
 */
#include "app/screens/PlayerNotices.h"
#include "app/run/LevelRun.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>

#include "app/driver/TestDriver.h"
#include "app/levels/LevelLoader.h"
#include "app/run/ChainMemory.h"
#include "app/run/FurthestLevelMemory.h"
#include "app/run/KeyboardCommands.h"
#include "app/run/LevelList.h"
#include "app/run/LiveSettings.h"
#include "app/run/PlayerSettings.h"
#include "app/run/ProgramWarmUp.h"
#include "app/screens/ChainDisplay.h"
#include "app/screens/FinishingPasses.h"
#include "app/screens/TimeTrialDisplay.h"
#include "behaviours/Sound.h"
#include "behaviours/UpdateModule.h"
#include "behaviours/UpdateModuleCheckpoint.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "core/Actions.h"
#include "core/BindingText.h"
#include "core/Config.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "core/Logging.h"
#include "core/ProgramState.h"
#include "render/FramePipeline.h"
#include "render/GLDebugDrawer.h"
#include "render/GhostFigure.h"
#include "world/GameObject.h"
#include "world/LevelPresentation.h"
#include "world/LevelSequence.h"
#include "world/Physics.h"
#include "world/Transform.h"

namespace {
// Gives the GL_RENDERER string, or an empty string when glGetString returns null; it is passed to
// renderScale.startLevel along with the level file and the target size.
std::string openGlRendererName() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Upper bound for paused frames. pausedFrameCapRate uses it when max_fps is higher than this or
// not positive.
constexpr int32_t kPausedFramesPerSecond = 30;

// A test run with a fixed frame time plays as fast as it can.
bool playsAsFastAsItCan() {
    return TestDriver::getInstance().options().fixedFrameTime > 0.0;
}
// Returns 0 in a fixed-frame-time test run, otherwise max_fps as configured.
int32_t frameCapRate() {
    return playsAsFastAsItCan() ? 0 : Config::getInstance().max_fps;
}
int32_t pausedFrameCapRate() {
    if (playsAsFastAsItCan()) return 0;
    const int32_t cap = Config::getInstance().max_fps;
    // Example: max_fps 144 gives 30, max_fps 20 gives 20 and max_fps 0 gives 30, so outside a fast
    // test run a paused frame is never capped above thirty per second.
    return cap > 0 ? std::min(cap, kPausedFramesPerSecond) : kPausedFramesPerSecond;
}
}  // namespace

// Both frame caps take their rates once, here. max_fps is matched by no branch of applySetting, so
// a change to it waits for the next start.
LevelRun::LevelRun(FocusWatch* watch)
    : focus(watch), frameCap(frameCapRate()), pausedFrameCap(pausedFrameCapRate()) {
    const Config& config = Config::getInstance();
    // The projection is set from field_of_view and the window size before anything is drawn.
    applyFieldOfView();

    Physics& physics = Physics::getInstance();
    static GLDebugDrawer debugDrawer;  // lives until exit, like the GL program it draws with
    physics.initialize(&debugDrawer);

    createRenderTargets();
    createFinishingPasses(config.screen_width, config.screen_height);

    rig = createPlayerRig(objects);

    // This is the level's file name without kLevelFolder. The same name is given to the render
    // scale and to the time trial.
    const std::string levelFile = selectLevelFile(currentLevel);
    loadLevel(kLevelFolder + levelFile, objects);
    // The rig's plane joins objects after the level's own objects, so the start loop,
    // refreshCameras and levelStateSummary all reach it.
    objects.push_back(rig.plane);
    startPlayerNotices();

    // The level and the window are known: auto starts where this level settled last time.
    renderScale.startLevel(levelFile, renderTargets.width, renderTargets.height, openGlRendererName());

    applySoundVolumes();
    // Volumes are applied before the music can start; with soundMuted set, the music is not
    // started at all.
    if (!soundMuted) startMusic();

    // No cursor is made up here: the cameras take the first position the window system
    // reports as their reference, wherever the pointer rests when the level starts.

    for (GameObject* object : objects)
        if (object->module) object->module->start();
    // Read after every behaviour's start(); restartLevel puts the player's spawnPosition back to
    // this point.
    levelStart = rig.controller->spawnPosition;
    // After the goals have started: the timer hears of a hit in the step that made it.
    timeTrial.start(levelFile, bestTimesFile(), *rig.controller);
    // A ghost figure is made only when the time trial reports a ghost.
    if (timeTrial.hasGhost()) createGhostFigure();
    noteLevelReached(furthestLevelFile(), currentLevel);
    // Read before the finished chain is shown, because bestTimesSum walks levelList.
    levelList = readLevelList();
    noteChainStart(chainTimesFile(), currentLevel);
    // The chain is shown with the best times summed; that sum is empty when any chain level lacks
    // a best time.
    if (const std::optional<ChainRun> chain = readFinishedChain(chainTimesFile())) showChain(*chain, bestTimesSum());

    // Seamless filtering across cube map faces, set once for the GL context.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    // A test run that draws no frames has nothing to compile for.
    if (!TestDriver::getInstance().options().noDraw) warmUpPrograms();
}

// The order is: the best time is written first, then the chain time only for a finished timer
// (with whether it was assisted), then any settled render scale not yet written. Physics is torn
// down last.
void LevelRun::shutdown() {
    timeTrial.writeBest();
    const LevelTimer& timer = timeTrial.timer();
    if (timer.finished()) noteChainTime(chainTimesFile(), currentLevel, timer.seconds(), timer.assisted());
    renderScale.writeSettled();
    stopMusic();
    Physics::getInstance().teardown();
}

void LevelRun::setPaused(bool pause) {
    // Returns at once when the state would not change, so a second pause request writes, logs and
    // releases nothing again.
    if (pause == isPaused) return;
    isPaused = pause;
    if (isPaused) {
        // The scale settled on while playing is written at each pause, not only at shutdown.
        renderScale.writeSettled();
        pauseSound();
        releasePointer();
        // The sandbox after the launcher's chain has no time of its own: it shows the chain's.
        const std::string chainSums = chainSumsLine();
        // A non-empty chain sums line wins. Otherwise the line is built from this level's best
        // time and the presentation's medals.
        menu.setLevelLine(chainSums.empty() ? levelTimesLine(timeTrial.best(), levelPresentation().medals) : chainSums);
        // The Levels list is rebuilt at each pause, so a best time set since the last pause shows.
        showLevelList();
        mainLogger().info("game paused ({})", levelStateSummary());
    } else {
        capturePointer();
        // The pointer wandered over the menu: the cameras take their reference afresh.
        refreshCameras(objects, true);
        // Forgetting the held picture makes the next pause take a fresh one.
        heldPicture.forget();
        resumeSound();
        resumeHeldMusic();
        mainLogger().info("game resumed ({})", levelStateSummary());
    }
}

void LevelRun::act(const PauseChoice& choice) {
    Input& input = Input::getInstance();
    using Kind = PauseChoice::Kind;
    switch (choice.kind) {
        case Kind::Pause: return setPaused(true);
        case Kind::Resume:
            // What chose Resume (Escape, Space, a click) is still down: the level must not
            // take it for a quit, a jump or a throw.
            Actions::getInstance().holdKeyPresses(input);
            return setPaused(false);
        case Kind::Restart:
            // Restart also holds the presses that chose it, puts the level back to its start and
            // then resumes, so the new attempt begins unpaused.
            Actions::getInstance().holdKeyPresses(input);
            restartLevel();
            return setPaused(false);
        // Quit is not acted on here: it is passed on as a press of the quit key in this frame's
        // input.
        case Kind::Quit: input.pressed[keys::kQuit] = 1; return;
        case Kind::PlayLevel:  // as its digit key does
            mainLogger().info("level {} chosen from the pause screen", choice.level);
            return endRun(choice.level);
        case Kind::SettingChanged: return settingChanged(choice.setting, choice.label);
        case Kind::BindingsChanged: return bindingsChanged(choice.bindings);
        case Kind::None: return;
    }
}

// render_scale and target_fps belong to the renderScale this run owns and always count as applied
// now. Every other key goes to the free applySetting, named with :: because this member hides it.
bool LevelRun::applySetting(const std::string& key) {
    if (key == "render_scale" || key == "target_fps") {
        renderScale.apply();
        return true;
    }
    return ::applySetting(key);
}

void LevelRun::settingChanged(const char* key, const char* label) {
    // Each key is listed once. Every save writes all the keys changed in this run with their
    // current values, so an earlier change is saved again alongside a later one.
    if (std::find(changedKeys.begin(), changedKeys.end(), key) == changedKeys.end()) changedKeys.push_back(key);
    // The picture shows the setting's effect (the field of view, the render scale): drawn anew.
    heldPicture.forget();
    const bool now = applySetting(key);
    std::string error;
    // A failed save shows only the error note and returns, so the restart note is not shown for
    // that change.
    if (!savePlayerSettings(changedKeys, error)) {
        menu.setNote("not saved: " + error);
        mainLogger().error("the settings could not be saved: {}", error);
        return;
    }
    // When the setting is applied now, the note is cleared. Otherwise it reads the label, a colon
    // and kRestartNote, as "Full screen" does when borderless is chosen.
    menu.setNote(now ? std::string() : std::string(label) + ": " + kRestartNote);
    mainLogger().info("setting {} = {}{}", key, Config::getInstance().valueText(key), now ? "" : " (next start)");
}

void LevelRun::bindingsChanged(uint32_t actions) {
    // Bit a of actions stands for action a, and only the first Bindings::kRebindable bits are
    // looked at. Example: actions 5 (bits 0 and 2) lists the binding keys of actions 0 and 2 if
    // they are not yet listed, and logs both.
    for (int a = 0; a < Bindings::kRebindable; ++a) {
        const std::string key = bindingKey(static_cast<Action>(a));
        const bool noted = std::find(changedKeys.begin(), changedKeys.end(), key) != changedKeys.end();
        if ((actions & (1u << a)) && !noted) changedKeys.push_back(key);
        if (actions & (1u << a)) mainLogger().info("setting {} = {}", key, Config::getInstance().valueText(key));
    }
    std::string error;
    // On success the note is cleared; the error is logged only when the save left error text.
    menu.setNote(savePlayerSettings(changedKeys, error) ? std::string() : "not saved: " + error);
    if (!error.empty()) mainLogger().error("the settings could not be saved: {}", error);
}

void LevelRun::showLevelList() {
    const BestTimes best = timeTrial.bestTimes();
    std::vector<std::pair<int, std::string>> rows;
    // Makes one row per level list entry, numbered as the entry is, using best times read once
    // above.
    for (const LevelListEntry& entry : levelList) rows.emplace_back(entry.number, levelListRow(entry, best));
    menu.setLevelRows(rows);
}

// Example, were kChainLevels 3: chain entries with best times of 40.5, 52.0 and 61.25 seconds give
// 153.75. Entries numbered above kChainLevels are skipped.
std::optional<double> LevelRun::bestTimesSum() {
    const BestTimes best = timeTrial.bestTimes();
    double sum = 0.0;
    int found = 0;
    for (const LevelListEntry& entry : levelList) {
        if (entry.number > kChainLevels) continue;
        // Best times are keyed by file and hash, so an entry whose hash matches no stored time
        // counts as having none, and one missing time empties the whole sum.
        const std::optional<double> time = best.find({entry.file, entry.hash});
        if (!time) return std::nullopt;
        sum += *time;
        ++found;
    }
    // The sum is also empty when the list holds fewer or more chain entries than kChainLevels.
    return found == kChainLevels ? std::optional<double>(sum) : std::nullopt;
}

void LevelRun::restartLevel() {
    UpdateModulePlayerController& player = *rig.controller;
    player.spawnPosition = levelStart;
    // The spawn point and returnsToCheckpoint are both set before respawn() runs, so respawn sees
    // the level's start and no checkpoint to return to.
    player.returnsToCheckpoint = false;
    player.respawn();  // the ball comes back to the hand with it
    for (GameObject* object : objects)
        if (auto* checkpoint = dynamic_cast<UpdateModuleCheckpoint*>(object->module)) checkpoint->standUntaken();
    startPlayerNotices();
    // The timer waits for the player's first move again.
    timeTrial.restart();
    mainLogger().info("level restarted");
}

void LevelRun::toggleBorderless() {
    Config& config = Config::getInstance();
    // Borderless counts only when both flags are set; exclusive full screen counts as not
    // borderless.
    const bool borderless = config.fullscreen && config.fullscreen_borderless;
    // Borderless goes back to a window, and a window or exclusive full screen becomes borderless.
    // In settingChanged, applyWindowMode refuses borderless, so that direction is saved with the
    // restart note while going back to a window applies now.
    config.parseLine(borderless ? "fullscreen = false" : "fullscreen = borderless");
    settingChanged("fullscreen", "Full screen");
}

std::string levelStateSummary() {
    double positions = 0.0;
    std::string goals;
    // Only objects with a transform add to the sum. The weights 1, 2 and 3 make it depend on the
    // axis: a position of (1, 2, 3) adds 14, while (3, 2, 1) adds 10.
    for (const GameObject* object : objects) {
        if (object->transform) {
            const glm::vec3 p = object->transform->position();
            positions += static_cast<double>(p.x) + 2.0 * p.y + 3.0 * p.z;
        }
        if (const auto* goal = dynamic_cast<const UpdateModuleTessarite*>(object->module)) {
            char timer[32];
            // Each goal's hopTimer is appended with a leading space and six decimals.
            std::snprintf(timer, sizeof timer, " %.6f", goal->hopTimer);
            goals += timer;
        }
    }
    // snprintf cuts the line at 159 characters when the goals' timers make it longer; with no
    // goals the line reads "goal timers none".
    char line[160];
    std::snprintf(line, sizeof line, "frame %u, goal timers%s, world %.6f", GameState::getInstance().frameCount,
                  goals.empty() ? " none" : goals.c_str(), positions);
    return line;
}
