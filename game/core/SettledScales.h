// The render scales that render_scale = auto settled on, as the text of the player's
// "settled-render-scales.txt": one line per level, window size and target frame rate,
// under one line naming the graphics driver they were measured with. Only the text and
// the rule of when a scale counts as settled live here; the level run reads and writes
// the file (app/run/SettledScaleMemory.h).
#pragma once
#include <map>
#include <optional>
#include <string>

inline constexpr const char* kSettledScalesFileName = "settled-render-scales.txt";

// What a remembered scale holds for: the level's file, the size of the window the scale
// applies to (pixels), and the frame rate auto aimed at.
struct SettledScaleKey {
    std::string level;  // "level01.xml"
    int width = 0, height = 0;
    float targetFps = 30.0f;

    // As the file writes it: "level01.xml 1280x720 30fps".
    std::string text() const;
};

class SettledScales {
public:
    // Reads the file's text. What cannot be read is skipped line by line and counted: a
    // line without "=", a key that is not "renderer" or level, size and frame rate, a
    // scale that is none of the controller's steps. Never fails: a broken file is empty.
    static SettledScales parse(const std::string& text);

    // The scale remembered for key, when it was measured with renderer (GL_RENDERER).
    // Scales from another driver are stale: the same level costs something else there.
    std::optional<float> find(const SettledScaleKey& key, const std::string& renderer) const;
    // Keeps scale for key; when renderer is not the one the others were measured with,
    // they go (stale) and renderer becomes the file's.
    void remember(const SettledScaleKey& key, const std::string& renderer, float scale);

    // The file's text: an explaining comment, the renderer line, one line per key in order.
    std::string text() const;
    const std::string& renderer() const { return rendererName; }
    bool empty() const { return scales.empty(); }
    int unreadableLines() const { return unreadable; }

private:
    std::string rendererName;
    std::map<std::string, float> scales;  // by SettledScaleKey::text()
    int unreadable = 0;
};

// When the scale counts as the one a level settled on: once it has held for
// kSettledSeconds of counted frames. A controller on its way down or up changes at
// least every couple of its half-second windows, so a scale that holds this long is
// where it stopped, not a step it passes.
class SettleWatch {
public:
    static constexpr float kSettledSeconds = 5.0f;

    // One frame drawn at scale, `seconds` long (frames the controller ignores, over
    // kIgnoredFrameSeconds or not positive, count nothing). True on the one frame at
    // which the scale has held kSettledSeconds; again only after it has changed.
    bool addFrame(float scale, float seconds);

private:
    float heldScale = -1.0f;
    float heldSeconds = 0.0f;
    bool reported = false;
};
