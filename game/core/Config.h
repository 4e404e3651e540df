// Settings read once from "config.ini" at start-up. Every subsystem reads the
// singleton directly; only F2 changes a value afterwards (in memory only).
#pragma once
#include <cstdint>
#include <string>

void trimLeft(std::string& text);
void trimRight(std::string& text);

class Config {
public:
    static constexpr int32_t kMaxSsaoSamples = 64;   // size of the kernel array in the SSAO program
    static constexpr int32_t kMaxWindowSize = 8192;

    static Config& getInstance();

    int32_t screen_width = 1280;
    int32_t screen_height = 720;
    bool fullscreen = false;
    float mouse_sensitivity = 0.15f;
    int32_t refresh_rate = 60;
    bool printFPS_in_console = false;
    int32_t printFPS_every_x_frames = 100;
    int32_t ssao_samples = 16;
    float ssao_radius = 0.35f;
    float ssao_bias = 0.025f;
    float ambient = 0.1f;
    bool aim_mark = true;  // the mark that shows where a throw goes
    // Share of the window's width and height that the 3D passes draw, 0.25 to 1
    // (core/RenderScale.h); with render_scale_auto (the value "auto") it follows
    // the frame rate instead, aiming at target_fps frames per second.
    float render_scale = 1.0f;
    bool render_scale_auto = false;
    float target_fps = 30.0f;
    static constexpr float kMinTargetFps = 10.0f, kMaxTargetFps = 300.0f;

    void load(const std::string& path);
    void parseLine(std::string line);
    // Back to the defaults; for tests that reuse the singleton.
    void resetToDefaults() { *this = Config(); }

private:
    Config() = default;
};
