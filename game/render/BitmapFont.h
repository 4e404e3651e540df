// The game's own small bitmap font for on-screen text (level titles, the goal
// message): printable ASCII in 5 x 7 pixel glyphs, packed into one atlas image
// at start-up. Built in code, so it needs no font library and no font file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kFirstGlyph = 32;  // ' '
inline constexpr int kGlyphCount = 95;  // ' ' .. '~'
inline constexpr int kGlyphWidth = 5, kGlyphHeight = 7;
// Each glyph sits in a cell one pixel wider and taller: the gap between letters and lines.
inline constexpr int kCellWidth = 6, kCellHeight = 8;
inline constexpr int kAtlasColumns = 16;
inline constexpr int kAtlasWidth = kAtlasColumns * kCellWidth;                                       // 96
inline constexpr int kAtlasHeight = ((kGlyphCount + kAtlasColumns - 1) / kAtlasColumns) * kCellHeight;  // 48

// The atlas glyph for a character; anything outside printable ASCII shows as '?'.
int glyphIndex(char c);

// One byte per pixel (255 ink, 0 empty), rows top to bottom, kAtlasWidth x kAtlasHeight.
std::vector<uint8_t> buildFontAtlas();

// Screen rectangle (pixels, y down) and atlas rectangle (0..1, v down) of one character.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// Width of a one-line text in cells (one per byte).
int textWidthInCells(const std::string& text);

// Quads of a one-line text whose cell grid starts at (left, top); one font pixel
// is pixelSize screen pixels. Spaces make no quad.
std::vector<GlyphQuad> layoutText(const std::string& text, float left, float top, float pixelSize);
