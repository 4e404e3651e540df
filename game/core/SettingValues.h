// The value of every setting, as the settings table (SettingsTable.h) fills them from
// the settings files. Config (Config.h) is this plus the reading of the files; every
// subsystem reads the values through Config::getInstance().
#pragma once
#include <cstdint>

#include "core/Bindings.h"

struct SettingValues {
    static constexpr int32_t kMaxSsaoSamples = 64;   // size of the kernel array in the SSAO program
    // The window and every full-screen render target share its size: a side below the
    // minimum shows nothing usable, one above the maximum exceeds common texture limits.
    static constexpr int32_t kMinWindowSize = 120;
    static constexpr int32_t kMaxWindowSize = 8192;

    // The defaults are the settings table's (SettingsTable.cpp); Config's constructor fills them in.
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
    bool show_timer;  // the level's time in a corner while playing
    // Share of the window's width and height that the 3D passes draw, 0.25 to 1
    // (core/RenderScale.h); with render_scale_auto (the value "auto") it follows
    // the frame rate instead, aiming at target_fps frames per second.
    float render_scale;
    bool render_scale_auto = true;  // the word "auto" of render_scale's row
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
    // Game speed in percent: the world and every timer of the game run this much slower
    // together (an assist; a run played below 100 keeps no best time).
    int32_t game_speed;
    // A jump pressed just after walking off an edge, or just before landing, still counts.
    bool jump_grace;
    // Seconds the pad's respawn (Y) and quit (Back) buttons are held before they act.
    float respawn_hold;
    float quit_hold;
    // The pad's respawn on two presses of Y close together, instead of a hold.
    bool respawn_double_press;
    // Softer goal flare and fades, no sudden full-screen flashes.
    bool reduce_flashing;
    // Size of every on-screen text in percent of the game's own.
    int32_t text_size;
    // Whose controls the prompts name: kPromptsAuto (the device used last), or one device always.
    static constexpr int32_t kPromptsAuto = 0, kPromptsKeyboard = 1, kPromptsController = 2;
    int32_t prompts = kPromptsAuto;
    // fullscreen = borderless: a window without decorations covering the monitor in its
    // current mode, instead of switching the mode (fullscreen stays true with it).
    bool fullscreen_borderless = false;  // the word "borderless" of fullscreen's row
    // The keys and buttons of the rebindable actions: the "bind_" lines (core/BindingText.h).
    Bindings bindings;
    // The ghost of the level's best run follows the timer (a see-through figure).
    bool ghost = true;

    // playersFile: the player's own file, read over the shipped one; a value there that
    // cannot be read at all (no number, no true or false, no known word) warns and keeps
    // what the shipped file gave, where the shipped file's own reading rules would replace it.
};
