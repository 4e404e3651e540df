/*
 * Decodes UTF-8 into code points and turns lines of text into screen quads. TextFont keeps the
 * font bytes, the stb font info and a one-channel atlas. glyph() rasterises each (glyph index,
 * pixel size) pair once and packs it into shelves, setting atlasChanged so the caller re-uploads
 * through takeAtlasChange. lineWidth and layout advance the pen in the same way: kerning against
 * the previous glyph, then the scaled advance width.
 */
#include "render/TextFont.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "core/Utf8Path.h"

// Example: the bytes C3 A9 give lead & 0xE0 == 0xC0, so value starts at 3 and becomes (3 << 6) |
// 0x29 = 0xE9. The overlong pair C0 80 gives 0, which is below 0x80, so it yields one U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> characters;
    // A text never has more code points than bytes.
    characters.reserve(text.size());
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        size_t length = 0;
        uint32_t value = 0, smallest = 0;
        if (lead < 0x80) {
            characters.push_back(lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) length = 2, value = lead & 0x1F, smallest = 0x80;
        else if ((lead & 0xF0) == 0xE0) length = 3, value = lead & 0x0F, smallest = 0x800;
        else if ((lead & 0xF8) == 0xF0) length = 4, value = lead & 0x07, smallest = 0x10000;
        size_t read = 1;
        // Stops at the first byte that is not a continuation byte. A stray continuation byte or an
        // 0xF8+ lead has length 0 and reads nothing more.
        while (length && read < length && i + read < text.size() && (byte(i + read) & 0xC0) == 0x80)
            value = (value << 6) | (byte(i + read++) & 0x3F);
        const bool whole = length && read == length;
        if (whole && value >= smallest && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF))
            characters.push_back(value);
        else
            characters.push_back(kReplacementCharacter);  // one for the whole broken sequence
        // Skips the lead and the continuation bytes that were read, so after a truncated sequence
        // such as E2 41 the 'A' is decoded next.
        i += read;
    }
    return characters;
}

// Hides the stb type from the header.
struct TextFont::FontInfo {
    stbtt_fontinfo font;
};

TextFont::TextFont() = default;
TextFont::~TextFont() = default;

bool TextFont::load(const std::string& path) {
    std::ifstream file(utf8Path(path), std::ios::binary);
    if (!file) return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return loadFromBytes(std::move(bytes));
}

bool TextFont::loadFromBytes(std::vector<unsigned char> bytes) {
    // Clears everything first, so a failed load leaves loaded() false and an empty atlas.
    info.reset();
    glyphs.clear();
    // Kept in the object because stbtt_fontinfo keeps pointing into this buffer after
    // stbtt_InitFont.
    fontBytes = std::move(bytes);
    pixels.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    shelfX = shelfY = shelfHeight = 0;
    // Makes the cleared atlas get uploaded on the next takeAtlasChange.
    atlasChanged = true;
    // Only the start of a TrueType or OpenType file is checked: the shipped font is trusted.
    if (fontBytes.size() < 12) return false;
    auto fresh = std::make_unique<FontInfo>();
    // The offset of font 0, which works for both a single font and a collection.
    const int offset = stbtt_GetFontOffsetForIndex(fontBytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&fresh->font, fontBytes.data(), offset)) return false;
    info = std::move(fresh);
    return true;
}

// Read-and-clear: only the first call after a change returns true.
bool TextFont::takeAtlasChange() {
    const bool changed = atlasChanged;
    atlasChanged = false;
    return changed;
}

bool TextFont::hasGlyph(uint32_t character) const {
    // Index 0 is the font's "missing" glyph, so it does not count as having one.
    return info && stbtt_FindGlyphIndex(&info->font, static_cast<int>(character)) != 0;
}

// Requires a loaded font, because info is dereferenced unchecked; lineWidth and layout check
// before calling.
int TextFont::glyphIndexFor(uint32_t character) const {
    if (const int index = stbtt_FindGlyphIndex(&info->font, static_cast<int>(character))) return index;
    // The font's replacement character, or its own "missing" glyph (index 0).
    return stbtt_FindGlyphIndex(&info->font, static_cast<int>(kReplacementCharacter));
}

float TextFont::scaleFor(int pixelHeight) const {
    return stbtt_ScaleForPixelHeight(&info->font, static_cast<float>(pixelHeight));
}

// A returned reference lasts until the atlas fills, because glyphs.clear() then discards every
// entry.
const TextFont::Glyph& TextFont::glyph(int glyphIndex, int pixelHeight) {
    const auto key = std::make_pair(glyphIndex, pixelHeight);
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;

    const float scale = scaleFor(pixelHeight);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen on the baseline, with y pointing down, so y0 is usually
    // negative.
    stbtt_GetGlyphBitmapBox(&info->font, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    Glyph made;
    // Capped so a glyph plus its one-pixel border fits on an empty atlas; a larger bitmap is
    // cropped.
    made.width = std::min(x1 - x0, kAtlasSize - 2);
    made.height = std::min(y1 - y0, kAtlasSize - 2);
    made.offsetX = x0;
    made.offsetY = y0;
    if (made.width > 0 && made.height > 0) {
        // Shelves left to right, one pixel apart so linear sampling never reaches a neighbour.
        if (shelfX + made.width + 1 > kAtlasSize) {
            shelfX = 0;
            shelfY += shelfHeight + 1;
            shelfHeight = 0;
        }
        if (shelfY + made.height + 1 > kAtlasSize) {
            // Full (only with many sizes and scripts in one run): start again with this glyph.
            std::fill(pixels.begin(), pixels.end(), 0);
            glyphs.clear();
            shelfX = shelfY = shelfHeight = 0;
        }
        // The +1 leaves a blank column to the left and a blank row above each glyph.
        made.x = shelfX + 1;
        made.y = shelfY + 1;
        // Writes into the atlas with a row stride of kAtlasSize, starting at (made.x, made.y).
        stbtt_MakeGlyphBitmap(&info->font, &pixels[static_cast<size_t>(made.y) * kAtlasSize + made.x], made.width,
                              made.height, kAtlasSize, scale, scale, glyphIndex);
        shelfX += made.width + 1;
        shelfHeight = std::max(shelfHeight, made.height + 1);
        atlasChanged = true;
    }
    // Empty glyphs such as a space are cached too, with zero size, so they never touch the atlas.
    return glyphs.emplace(key, made).first->second;
}

// Advances exactly like layout's pen, so the result equals layout's final pen minus left.
float TextFont::lineWidth(const std::string& text, float pixelHeight) {
    if (!info) return 0.0f;
    // The pen's end, not the last ink: a trailing space counts like a leading one.
    const int size = std::max(1, static_cast<int>(std::lround(pixelHeight)));
    const float scale = scaleFor(size);
    float pen = 0.0f;
    int previous = -1;
    for (uint32_t character : decodeUtf8(text)) {
        const int index = glyphIndexFor(character);
        if (previous >= 0) pen += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&info->font, previous, index));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info->font, index, &advance, &bearing);
        pen += scale * static_cast<float>(advance);
        previous = index;
    }
    return pen;
}

std::vector<GlyphQuad> TextFont::layout(const std::string& text, float left, float top, float pixelHeight) {
    std::vector<GlyphQuad> quads;
    if (!info) return quads;
    const int size = std::max(1, static_cast<int>(std::lround(pixelHeight)));
    const float scale = scaleFor(size);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &lineGap);
    // Example: top 10 and a scaled ascent of 14.3 put the baseline at row 24.
    const float baseline = std::round(top + scale * static_cast<float>(ascent));
    float pen = left;
    int previous = -1;
    for (uint32_t character : decodeUtf8(text)) {
        const int index = glyphIndexFor(character);
        if (previous >= 0) pen += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&info->font, previous, index));
        const Glyph& g = glyph(index, size);
        if (g.width > 0 && g.height > 0) {
            // Whole pixels: each texel lands on one screen pixel, so the glyph stays as rasterised.
            GlyphQuad quad;
            // Only the drawn x is rounded and the pen keeps its fraction; for example, pen 12.6
            // with offsetX -1 gives 12.
            quad.x0 = std::round(pen) + static_cast<float>(g.offsetX);
            quad.y0 = baseline + static_cast<float>(g.offsetY);
            quad.x1 = quad.x0 + static_cast<float>(g.width);
            quad.y1 = quad.y0 + static_cast<float>(g.height);
            constexpr float atlas = static_cast<float>(kAtlasSize);
            // Integer atlas rectangles divided by 1024; v grows downward like the atlas rows.
            quad.u0 = static_cast<float>(g.x) / atlas;
            quad.v0 = static_cast<float>(g.y) / atlas;
            quad.u1 = static_cast<float>(g.x + g.width) / atlas;
            quad.v1 = static_cast<float>(g.y + g.height) / atlas;
            quads.push_back(quad);
        }
        // Every glyph advances the pen, including empty ones, so spaces take up width.
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info->font, index, &advance, &bearing);
        pen += scale * static_cast<float>(advance);
        previous = index;
    }
    return quads;
}
