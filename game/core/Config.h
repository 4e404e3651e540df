// Settings read once from "config.ini" at start-up. Every subsystem reads the
// singleton directly; only F2 changes a value afterwards (in memory only).
// Each setting is one row of the table in Config.cpp (key, default, reading rule,
// usable range); a mistake in the file is logged as a warning and never stops the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

void trimLeft(std::string& text);
void trimRight(std::string& text);

class Config {
public:
    static constexpr int32_t kMaxSsaoSamples = 64;   // size of the kernel array in the SSAO program
    // The window and every full-screen render target share its size: a side below the
    // minimum shows nothing usable, one above the maximum exceeds common texture limits.
    static constexpr int32_t kMinWindowSize = 120;
    static constexpr int32_t kMaxWindowSize = 8192;

    static Config& getInstance();

    // The defaults are the table's (Config.cpp); the constructor fills them in.
    int32_t screen_width;
    int32_t screen_height;
    bool fullscreen;
    float mouse_sensitivity;
    bool mouse_invert_y;            // moving the mouse forward looks down
    float stick_look_speed_x;       // degrees per second at full tilt of the look stick
    float stick_look_speed_y;
    float stick_dead_zone;          // share of the stick's travel that reads as rest
    float stick_response_exponent;  // 1 = linear; 2 = fine near the centre, full at full tilt
    bool stick_invert_y;            // pushing the look stick forward looks down
    int32_t refresh_rate;
    bool printFPS_in_console;
    int32_t printFPS_every_x_frames;
    int32_t ssao_samples;
    float ssao_radius;
    float ssao_bias;
    float ambient;
    bool aim_mark;  // the mark that shows where a throw goes
    // Share of the window's width and height that the 3D passes draw, 0.25 to 1
    // (core/RenderScale.h); with render_scale_auto (the value "auto") it follows
    // the frame rate instead, aiming at target_fps frames per second.
    float render_scale;
    bool render_scale_auto = true;  // not in the settings table: "auto" is a value of render_scale
    float target_fps;
    static constexpr float kMinTargetFps = 10.0f, kMaxTargetFps = 300.0f;
    bool vsync;       // swap buffers in step with the display (swap interval 1), or at once (0)
    int32_t max_fps;  // frames per second at most, 0 for no cap (a still scene need not run at 2000 fps)
    static constexpr int32_t kMaxFpsCap = 1000;
    // Vertical field of view in degrees.
    float field_of_view;
    // Loudness of the music and of the sound cues, percent of the file's own.
    int32_t music_volume;
    int32_t effects_volume;
    // fullscreen = borderless: a window without decorations covering the monitor in its
    // current mode, instead of switching the mode (fullscreen stays true with it).
    bool fullscreen_borderless = false;  // not in the settings table: a value of fullscreen

    void load(const std::string& path);
    void parseLine(std::string line);
    // Once the GL context tells the largest texture it can make: a window larger than
    // that falls back, with a warning, to the default size. True when it changed.
    bool limitWindowSize(int32_t largestSide);
    // Back to the defaults; for tests that reuse the singleton.
    void resetToDefaults() { *this = Config(); }

    // Warnings logged by the last load (or parseLine calls since).
    int warningCount() const { return warnings; }
    // Every key of the table, in the table's order.
    static std::vector<std::string> keys();
    // A setting's current value as the file writes it ("auto" and "borderless" included),
    // and its usable range; empty text and false for a key that is not in the table.
    std::string valueText(const std::string& key) const;
    bool limits(const std::string& key, double& minimum, double& maximum) const;
    // The known key nearest to an unknown one (fewest letters added, removed, changed or swapped),
    // or empty when none is within a slip of a few letters (at most a third of the word).
    static std::string nearestKey(const std::string& unknown);

private:
    Config();
    void warn(const std::string& message);
    void useDefaultWindow();

    int warnings = 0;
    // Which side of the window was given an unusable size by the file; the last line
    // of a key decides, and after the file both sides fall back together.
    bool widthRefused = false, heightRefused = false;
};
