#include "core/GameState.h"

#include <cstdio>
#include <string>

#include "core/Config.h"
#include "core/Logging.h"

GameState& GameState::getInstance() {
    static GameState* instance = new GameState();  // never destroyed
    return *instance;
}

GameState::GameState() : logger(&mainLogger()) {}

void GameState::updateFrameStatistics(double now) {
    const Config& config = Config::getInstance();
    realDeltaTime = static_cast<float>(now - lastFrameTime);
    // The game speed assist: the world and every game timer run on this slower clock
    // together; the frame statistics and what the player turns by hand stay on the wall clock.
    deltaTime = realDeltaTime * static_cast<float>(config.game_speed) / 100.0f;
    lastFrameTime = now;
    frameTimeSum += realDeltaTime;

    const uint32_t interval = static_cast<uint32_t>(config.printFPS_every_x_frames);
    if (frameCount != 0 && interval != 0 && frameCount % interval == 0) {
        frameTimeSum = frameTimeSum / static_cast<float>(interval);
        if (config.printFPS_in_console) {
            char numbers[160];
            std::snprintf(numbers, sizeof numbers, "FPS: %f\tframe time: %f\ttris drawn: %u\trender scale: %.2f",
                          1.0f / frameTimeSum, frameTimeSum, trianglesDrawn, renderScale);
            logger->trace(numbers);
        }
        frameTimeSum = 0.0f;
    }
    trianglesDrawn = 0;
    frameCount += 1;
}
