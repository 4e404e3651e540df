// The level run's time trial: the level timer, the best time kept for the level and
// what the screens show of both. The level run starts it once the level is loaded,
// tells it each frame of play whether the player moves, and restarts it when the
// player restarts the level; at the goal it keeps a better time as the level's best,
// and the run's ghost with it. The ghost of the best kept before follows the timer.
#pragma once
#include <optional>
#include <string>

#include "app/run/BestTimeMemory.h"
#include "app/run/GhostRecorder.h"
#include "app/run/LevelTimer.h"
#include "core/GhostRun.h"

class UpdateModulePlayerController;

class TimeTrial {
public:
    // levelFile: the level's file name ("level01.xml"); the loaded level's presentation
    // gives its content hash and medal times. bestFile: where best times are kept (the
    // ghost of the best run beside it; nothing of either when empty).
    void start(const std::string& levelFile, const std::filesystem::path& bestFile,
               const UpdateModulePlayerController& player);
    // Each frame of play, before the world step: whether the player can act yet (the
    // timer starts with their first move after that), and whether an assist that makes
    // the level easier is on.
    void beforeWorldStep(bool canAct, bool assisted);
    // After the world step: a time just finished is shown, and noted when it is a new best.
    void afterWorldStep();
    // Writes a noted best (and its ghost) to the files: the level run calls it when the level ends.
    void writeBest();
    // A fresh attempt of the level.
    void restart();

    const LevelTimer& timer() const { return levelTimer; }
    // The best kept for this level, this run's included.
    const std::optional<double>& best() const { return bestTime; }
    // Every level's best as the file holds it now.
    BestTimes bestTimes() { return memory ? memory->read() : BestTimes(); }
    // Where the ghost of the best run is now: from the timer's start to its last pose.
    const std::optional<GhostPose>& ghostPose() const { return ghostNow; }
    bool hasGhost() const { return ghost.has_value(); }

private:
    void show();
    void followGhost();

    LevelTimer levelTimer;
    std::optional<BestTimeMemory> memory;
    BestTimeKey key;
    std::optional<double> bestTime;
    bool resultHandled = false;
    std::optional<double> unwrittenBest;
    GhostRecorder recorder;
    std::optional<GhostRun> ghost;          // the best run kept before this one
    std::optional<GhostPose> ghostNow;
    std::optional<GhostRun> unwrittenGhost; // this run's, when it is the new best
    int reportedSecond = 0;                 // the last whole second of play logged
};
