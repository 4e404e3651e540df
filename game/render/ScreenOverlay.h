// Draws over the finished picture in window pixels (y down): plain colour
// rectangles for fades, text in the game's TrueType font (TextFont), and the aiming mark.
// Blended, without depth test or face culling; leaves those as it found them.
#pragma once
#include <string>
#include <glm/glm.hpp>

inline constexpr const char* kOverlayVertPath = "shader/overlayVert.glsl";
inline constexpr const char* kOverlayFragPath = "shader/overlayFrag.glsl";

class Shader;

class ScreenOverlay {
public:
    // Builds the programs, loads the font, makes its atlas texture and the vertex buffer; needs
    // the GL context. Without the font file the game runs on without text (one error line).
    void create(int width, int height);
    bool created() const { return programs[0] != nullptr; }

    // Starts and ends a batch of overlay drawing (GL state in and out).
    void begin();
    void end();

    void drawRectangle(glm::vec2 topLeft, glm::vec2 bottomRight, glm::vec4 colour);
    void fillScreen(glm::vec4 colour);
    // One line of UTF-8 text centred on centreX with its top at top; `pixelHeight` is the font
    // size (ascent to descent). A dark rim and shadow keep it readable on any sky.
    void drawTextCentred(const std::string& text, float centreX, float top, float pixelHeight, glm::vec4 colour);
    // Width in pixels of one line at that font size (0 without the font).
    float textWidth(const std::string& text, float pixelHeight);
    // The aiming mark centred on a window pixel, `size` pixels across.
    void drawMark(glm::vec2 centre, float size, glm::vec4 colour);

    int width = 0, height = 0;

private:
    // Kinds of overlay, each a program of its own (overlayFrag.glsl).
    enum Kind { kColour = 0, kText = 1, kMark = 2, kKindCount = 3 };
    void drawQuads(const float* vertices, int quadCount, Kind kind, glm::vec4 colour);

    Shader* programs[kKindCount] = {};
    int currentKind = -1;  // the program in use within begin ... end
    unsigned fontTexture = 0;
    unsigned vao = 0, vbo = 0;
    bool depthTestWas = false, cullFaceWas = false, blendWas = false;
};

ScreenOverlay& screenOverlay();
