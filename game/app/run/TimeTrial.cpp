#include "app/run/TimeTrial.h"

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "app/run/GhostMemory.h"
#include "app/screens/TimeTrialDisplay.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModuleTessarite.h"
#include "core/Actions.h"
#include "core/GameState.h"
#include "core/Logging.h"
#include "core/ProgramState.h"
#include "world/GameObject.h"
#include "world/LevelPresentation.h"

void TimeTrial::start(const std::string& levelFile, const std::filesystem::path& bestFile,
                      const UpdateModulePlayerController& player) {
    std::vector<const UpdateModuleTessarite*> goals;
    for (const GameObject* object : objects)
        if (const auto* goal = dynamic_cast<const UpdateModuleTessarite*>(object->module)) goals.push_back(goal);
    levelTimer.attach(std::move(goals));
    recorder.attach(levelTimer, player);
    key = {levelFile, levelPresentation().contentHash};
    memory.emplace(bestFile);
    ghost = readGhost(ghostFile(bestFile, levelFile), key);
    bestTime = memory->read().find(key);
    TimeTrialView& view = timeTrialView();
    view = TimeTrialView();
    view.active = true;
    view.medals = levelPresentation().medals;
    view.bestBefore = bestTime;
    show();
}

namespace {
// Turning the view moves nothing: a player may look around the start before setting off.
bool playerMoves() {
    const Actions& actions = Actions::getInstance();
    for (Action action : {Action::WalkForward, Action::WalkBack, Action::WalkLeft, Action::WalkRight})
        if (actions.down(action)) return true;
    return actions.pressed(Action::Jump) || actions.pressed(Action::Grab) || actions.pressed(Action::Throw) ||
           actions.walk.x != 0.0f || actions.walk.y != 0.0f;
}
}  // namespace

void TimeTrial::beforeWorldStep(bool canAct, bool assisted) {
    const bool wasStarted = levelTimer.started();
    levelTimer.beforeFrame(canAct && playerMoves());
    if (levelTimer.started() && !wasStarted)
        mainLogger().info("level timer started (frame {})", GameState::getInstance().frameCount);
    if (assisted && levelTimer.started() && !levelTimer.finished()) levelTimer.markAssisted();
}

void TimeTrial::afterWorldStep() {
    show();
    followGhost();
    if (!levelTimer.finished() || resultHandled) return;
    resultHandled = true;
    TimeTrialView& view = timeTrialView();
    const double seconds = levelTimer.seconds();
    mainLogger().info("level time {} ({:.4f} s, {} steps of 1/60 s, frame {}){}", runTimeText(seconds), seconds,
                      levelTimer.sixtieths(), GameState::getInstance().frameCount, levelTimer.assisted() ? ", assisted: not kept as a best" : "");
    if (levelTimer.assisted() || !memory) return;
    // Only read here: the write (and its flush to the disk) waits for the end of the level,
    // where no moving picture shows a hitch.
    const BestTimes kept = memory->read();
    const std::optional<double> before = kept.find(key);
    if (kept.laterFormat() || (before && *before <= seconds)) return;
    view.newBest = true;
    bestTime = seconds;
    unwrittenBest = seconds;
    if (recorder.tooLong() || recorder.poses().empty()) return;
    unwrittenGhost = GhostRun{key, recorder.poses()};
}

void TimeTrial::writeBest() {
    if (!unwrittenBest || !memory) return;
    const double seconds = *unwrittenBest;
    unwrittenBest.reset();
    const bool kept = memory->keep(key, seconds) == BestTimeMemory::Outcome::Kept;
    if (kept && unwrittenGhost) keepGhost(ghostFile(memory->file(), key.level), *unwrittenGhost);
    unwrittenGhost.reset();
}

void TimeTrial::restart() {
    // The ball has hit the goal: this attempt is over and the level ends with the goal's
    // fade. The goal stays hit, so a new attempt would "finish" in its first step.
    if (levelTimer.finished()) return;
    levelTimer.restart();
    recorder.restart();
    ghostNow.reset();
    reportedSecond = 0;
    resultHandled = false;
    if (memory) bestTime = memory->read().find(key);
    TimeTrialView& view = timeTrialView();
    view.newBest = false;
    view.bestBefore = bestTime;
    show();
}

void TimeTrial::show() {
    TimeTrialView& view = timeTrialView();
    view.started = levelTimer.started();
    view.finished = levelTimer.finished();
    view.seconds = levelTimer.seconds();
    view.assisted = levelTimer.assisted();
}

void TimeTrial::followGhost() {
    ghostNow.reset();
    if (!levelTimer.started()) return;
    const double seconds = levelTimer.seconds();
    if (ghost) ghostNow = ghost->poseAt(seconds);
    // Once a second of play: where the player and the ghost are, for bug reports and the
    // tests that compare a ghost with the route it was recorded on.
    const int second = static_cast<int>(std::floor(seconds));
    if (second <= reportedSecond || levelTimer.finished()) return;
    reportedSecond = second;
    const glm::vec3 player = recorder.currentPose().position;
    if (!ghostNow) {
        mainLogger().debug("timed run at {:.4f} s: player ({:.3f}, {:.3f}, {:.3f})", seconds, player.x, player.y, player.z);
        return;
    }
    const glm::vec3 shown = ghostNow->position;
    mainLogger().debug("timed run at {:.4f} s: player ({:.3f}, {:.3f}, {:.3f}), ghost ({:.3f}, {:.3f}, {:.3f}), {:.3f} apart",
                       seconds, player.x, player.y, player.z, shown.x, shown.y, shown.z, glm::length(shown - player));
}
