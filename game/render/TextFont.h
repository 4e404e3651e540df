// On-screen text (level titles, the goal message) from a TrueType font, the game's
// "fonts/DejaVuSans.ttf": each character is rasterised once, antialiased, at the size
// asked for and packed into a one-channel atlas that ScreenOverlay uploads. Text is
// UTF-8; a character the font lacks, and a broken UTF-8 sequence, show one replacement glyph.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

inline constexpr const char* kTextFontPath = "fonts/DejaVuSans.ttf";
inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

// The characters of a UTF-8 text; each broken or overlong sequence becomes one U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

// Screen rectangle (pixels, y down) and atlas rectangle (0..1, v down) of one glyph.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

class TextFont {
public:
    static constexpr int kAtlasSize = 1024;

    TextFont();
    ~TextFont();
    // Reads the font file; false (and no text) when it is missing or no TrueType font.
    bool load(const std::string& path);
    // The same from bytes in memory (kept by the font).
    bool loadFromBytes(std::vector<unsigned char> bytes);
    bool loaded() const { return info != nullptr; }

    // Width in pixels of one line whose font size (ascent to descent) is `pixelHeight`.
    float lineWidth(const std::string& text, float pixelHeight);
    // Quads of one line with its top (the ascent) at `top`; glyphs sit on whole pixels.
    std::vector<GlyphQuad> layout(const std::string& text, float left, float top, float pixelHeight);
    // Whether the font has its own glyph for a character.
    bool hasGlyph(uint32_t character) const;

    // The atlas, one byte of coverage per pixel, kAtlasSize square, rows top to bottom.
    const std::vector<uint8_t>& atlas() const { return pixels; }
    // True once after glyphs were added to the atlas (the caller uploads it then).
    bool takeAtlasChange();

private:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // in the atlas
        int offsetX = 0, offsetY = 0;              // from the pen on the baseline to the bitmap's top left
    };
    int glyphIndexFor(uint32_t character) const;
    const Glyph& glyph(int glyphIndex, int pixelHeight);
    float scaleFor(int pixelHeight) const;

    struct FontInfo;
    std::unique_ptr<FontInfo> info;
    std::vector<unsigned char> fontBytes;
    std::vector<uint8_t> pixels;
    std::map<std::pair<int, int>, Glyph> glyphs;  // by glyph index and pixel height
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // where the next glyph goes in the atlas
    bool atlasChanged = true;
};
