// Frame timing, counters, camera matrices and render toggles shared by the
// whole game. The frame loop calls updateFrameStatistics at every frame start.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace spdlog { class logger; }
class Shader;

class GameState {
public:
    static GameState& getInstance();

    float deltaTime = 0.0f;        // game seconds since the previous frame start: realDeltaTime at game_speed
    float realDeltaTime = 0.0f;    // wall-clock seconds since the previous frame start
    // A double: two hours into a level a float clock is only good to half a millisecond.
    double lastFrameTime = 0.0;    // clock at the last frame start
    uint32_t frameCount = 0;       // frame updates run so far
    uint32_t trianglesDrawn = 0;   // scene-pass triangles of the current frame
    bool wireframe = false;
    bool shadowPass = false;       // true only while the shadow cube map is drawn
    Shader* shadowShader = nullptr;
    uint32_t shadowCubeMap = 0;
    float frameTimeSum = 0.0f;     // seconds since the last statistics report
    float renderScale = 1.0f;      // of the 3D passes, as the frame pipeline last set it (reported)
    glm::mat4 projection{1.0f};
    glm::mat4 view{1.0f};
    bool normalMapping = true;
    bool blending = false;
    bool frustumCulling = true;
    bool bilinearFiltering = true;
    int32_t mipmapMode = 2;        // 0 none, 1 nearest level, 2 linear between levels
    // A test run on a clock of its own: what is drawn at random (the ball's satellites) is the
    // same in every run, so that two runs' pictures can be compared.
    bool repeatableRandomness = false;
    spdlog::logger* logger;

    // Advances the counters to the frame clock's reading `now` (seconds, read by the
    // frame loop); prints the report when due.
    void updateFrameStatistics(double now);

private:
    GameState();
};
