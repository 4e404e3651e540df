// The level run's time trial: the level timer, the best time kept for the level and
// what the screens show of both. The level run starts it once the level is loaded,
// tells it each frame of play whether the player moves, and restarts it when the
// player restarts the level; at the goal it keeps a better time as the level's best.
#pragma once
#include <optional>
#include <string>

#include "app/run/BestTimeMemory.h"
#include "app/run/LevelTimer.h"

class TimeTrial {
public:
    // levelFile: the level's file name ("level01.xml"); the loaded level's presentation
    // gives its content hash and medal times. bestFile: where best times are kept.
    void start(const std::string& levelFile, const std::filesystem::path& bestFile);
    // Each frame of play, before the world step: whether the player can act yet (the
    // timer starts with their first move after that), and whether an assist that makes
    // the level easier is on.
    void beforeWorldStep(bool canAct, bool assisted);
    // After the world step: a time just finished is shown, and noted when it is a new best.
    void afterWorldStep();
    // Writes a noted best to the file: the level run calls it when the level ends.
    void writeBest();
    // A fresh attempt of the level.
    void restart();

    const LevelTimer& timer() const { return levelTimer; }
    // The best kept for this level, this run's included.
    const std::optional<double>& best() const { return bestTime; }
    // Every level's best as the file holds it now.
    BestTimes bestTimes() { return memory ? memory->read() : BestTimes(); }

private:
    void show();

    LevelTimer levelTimer;
    std::optional<BestTimeMemory> memory;
    BestTimeKey key;
    std::optional<double> bestTime;
    bool resultHandled = false;
    std::optional<double> unwrittenBest;
};
