// The order of one frame of a level run, written once. Every step reads what the steps
// before it settled; the reasons for the order are beside each step.
#include "app/run/LevelRun.h"

#include <GLFW/glfw3.h>

#include "app/driver/TestDriver.h"
#include "app/run/FocusWatch.h"
#include "app/run/FrameClock.h"
#include "app/run/GameInfoDocument.h"
#include "app/run/KeyboardCommands.h"
#include "app/screens/FinishingPasses.h"
#include "app/screens/FailureNotice.h"
#include "app/screens/PlayerNotices.h"
#include "behaviours/Sound.h"
#include "behaviours/UpdateModule.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "core/Actions.h"
#include "core/Config.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "core/ProgramState.h"
#include "platform/Gamepads.h"
#include "render/FramePipeline.h"
#include "render/GhostFigure.h"
#include "render/RenderTargets.h"
#include "world/GameObject.h"
#include "world/Physics.h"

namespace {
// How long a minimised window waits for the window system before it looks again.
constexpr double kMinimisedWaitSeconds = 0.25;
// An unchanged paused screen is still drawn this often: a window system without a
// compositor shows whatever was last drawn where another window uncovered it.
constexpr double kPausedRedrawSeconds = 0.5;
}  // namespace

void LevelRun::playFrame(GLFWwindow* window) {
    GameState& state = GameState::getInstance();
    Input& input = Input::getInstance();
    Actions& actions = Actions::getInstance();
    TestDriver& driver = TestDriver::getInstance();

    // 0. Minimised, nothing can be seen: the level pauses (as when the focus goes) and the
    //    frame draws nothing; the wait ends early when the window system has news. The
    //    events it brings wait in Input for the next frame; the time counts as paused.
    if (glfwGetWindowAttrib(window, GLFW_ICONIFIED)) {
        glfwWaitEventsTimeout(kMinimisedWaitSeconds);
        if (!isPaused) act(menu.run(input, false, true, 0, 0));
        return;
    }

    // 1. The clock. A paused frame counts nothing: the statistics, the steps and the
    //    level's clock go on from where the pause began.
    const double frameClock = readFrameClock();
    const double clock = pausedTime.levelClock(frameClock, isPaused);
    if (!isPaused) state.updateFrameStatistics(clock);

    // 2. The events. A script says itself where its pointer starts; a player's pointer is
    //    reported where it rests before the first events, so the first move turns by its
    //    own distance. The test driver's events come right after the window system's.
    if (firstFrame && !driver.playsScript()) reportRestingCursor(window);
    firstFrame = false;
    glfwPollEvents();
    if (driver.active()) driver.onEventPoll(window);

    // 3. The devices: the pad used last, once, after the events.
    input.pad = platform::readGamepads();

    // 4. The menus, before the actions: what they use (and the keys they hand on, R for
    //    Restart level) is settled before the actions are read from the devices. Alt+Enter
    //    first, so that its Enter never reaches a menu.
    const bool altHeld = input.down[GLFW_KEY_LEFT_ALT] || input.down[GLFW_KEY_RIGHT_ALT];
    if (input.pressed[keys::kFullScreenToggle] && altHeld) {
        input.pressed[keys::kFullScreenToggle] = 0;
        toggleBorderless();
    }
    const bool focusLost = focus && focus->justLost(window);
    int width = 0, height = 0;
    if (isPaused) glfwGetFramebufferSize(window, &width, &height);  // a round trip to the display
    const PauseChoice choice = menu.run(input, isPaused, focusLost, width, height);
    // What the pad did for the menus must not reach the level as well.
    if (choice.tookPadPress) actions.holdPadPresses(input.pad);
    act(choice);

    // 5. The actions. Holds (Y, Back) do not count paused time; what is let go during a
    //    pause reaches the level on its first frame back.
    actions.update(input, isPaused ? 0.0f : state.realDeltaTime, isPaused);

    // 6. The exit keys, after the menus (Escape is "back" in the settings screen) and
    //    before the world (a quit frame does not step).
    checkExitKeys(window);

    // 7. The world, unless paused: the behaviours, the player's walk, the physics step.
    if (!isPaused) {
        timeTrial.beforeWorldStep(!rig.controller->waitingForStartUp(), Config::getInstance().game_speed < 100);
        // by index: the length is read again after every object
        for (size_t i = 0; i < objects.size(); ++i) {
            if (UpdateModule* module = objects[i]->module) {
                module->processContactExits();
                module->update();
            }
        }
        rig.controller->applyWalkDirection(state.deltaTime);
        Physics::getInstance().update();
        timeTrial.afterWorldStep();
        // What the screen tells the player follows the step just taken (a fall comes from it).
        updatePlayerNotices(*rig.controller, state.deltaTime);
    }

    // 8. The drawing: the scale answers to the frames before this one; the frame's cost
    //    is timed around the passes alone. A test run may leave the picture out (--no-draw):
    //    then nothing of it is drawn, timed or judged, but the overlays' clock goes on.
    //    Paused, the scene is drawn once and kept: the frames after that put the kept
    //    picture back under the menu (a whole scene costs the software renderer a quarter
    //    of a second of processor), and only when what they show has changed.
    advanceFinishingPasses(isPaused);
    bool drawn = driver.drawsFrame();
    if (drawn && isPaused && heldPicture.held()) {
        drawn = menu.look() != shownMenu || failureNoticeShown() ||
                frameClock - pausedFrameDrawnAt >= kPausedRedrawSeconds;
        if (drawn) {
            heldPicture.draw();
            renderOverlays(isPaused, &menu, frameClock);
        }
    } else if (drawn) {
        renderScale.follow(isPaused);
        renderScale.beginDrawing();
        renderFrame();
        finishScene();
        // Over the finished scene, under the held picture and the texts.
        if (timeTrial.ghostPose() && Config::getInstance().ghost) drawGhostFigure(*timeTrial.ghostPose());
        if (isPaused) heldPicture.capture(renderTargets.width, renderTargets.height);
        renderOverlays(isPaused, &menu, frameClock);
        renderScale.endDrawing();
    }
    if (drawn && isPaused) {
        shownMenu = menu.look();
        pausedFrameDrawnAt = frameClock;
    }
    // The commands change what the next frame draws (F3 wireframe, F7 occlusion): a
    // paused picture is drawn anew. M during a pause keeps the music held until Resume.
    if (runKeyboardCommands(isPaused)) heldPicture.forget();
    reportGameInfoViewerFailure();
    keepMusicPlaying();

    // 9. The swap (of a frame that drew), then the edges are spent and the cap waits out
    //    the frame.
    if (drawn) glfwSwapBuffers(window);
    input.clearEdges();
    if (isPaused)
        pausedFrameCap.waitForNextFrame();
    else
        frameCap.waitForNextFrame();
}
