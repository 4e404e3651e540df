/*
 * Draws overlay quads in window pixels through three variants of one vertex and fragment program,
 * sharing one vertex buffer and one font atlas texture. create must run once, with a GL context,
 * before anything else. Every draw then sits between begin and end. begin saves the depth-test,
 * culling and blend switches, sets the screen size on each program, and binds the atlas and the
 * vertex array; end restores those switches. Each draw builds six vertices per quad on the CPU as
 * x, y, u, v floats and streams them into the buffer, replacing what was there. Text comes from
 * one TextFont kept as a function-local static, and its atlas is uploaded again only when the font
 * reports a change.
 */
#include "render/ScreenOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <GL/glew.h>

#include "core/Logging.h"
#include "render/Shader.h"
#include "render/TextFont.h"
#include "render/UniformNames.h"
#include "render/UniformUpload.h"

namespace {

constexpr int kFloatsPerVertex = 4;  // pixel x, y, texture u, v
constexpr int kVerticesPerQuad = 6;  // two triangles

// Emits two triangles, (x0,y0)-(x0,y1)-(x1,y1) and (x0,y0)-(x1,y1)-(x1,y0), each corner carrying
// its matching texture corner: 24 floats per call.
void appendQuad(std::vector<float>& out, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                float v1) {
    const float quad[kVerticesPerQuad][kFloatsPerVertex] = {
        {x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}, {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x1, y0, u1, v0}};
    for (const auto& vertex : quad) out.insert(out.end(), vertex, vertex + kFloatsPerVertex);
}

}  // namespace

// A single overlay for the whole program, built on the first call.
ScreenOverlay& screenOverlay() {
    static ScreenOverlay overlay;
    return overlay;
}

namespace {

TextFont& textFont() {
    static TextFont font;
    return font;
}

// Puts the atlas on the GPU when glyphs were added since the last upload.
void uploadAtlasIfChanged(unsigned texture) {
    TextFont& font = textFont();
    // When takeAtlasChange gives false nothing is bound or uploaded, so calling this before every
    // text draw costs little.
    if (!font.takeAtlasChange()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    // R8 rows are one byte per texel, so the unpack alignment is set to 1 for this upload and put
    // back to GL's default of 4 afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, TextFont::kAtlasSize, TextFont::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.atlas().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace

void ScreenOverlay::create(int w, int h) {
    width = w;
    height = h;
    // Indexed by Kind; the text and mark variants differ from the colour one only by the define
    // passed to the loader. created() tests entry 0.
    programs[kColour] = new Shader(kOverlayVertPath, kOverlayFragPath);
    programs[kText] = new Shader(kOverlayVertPath, kOverlayFragPath, "OVERLAY_TEXT");
    programs[kMark] = new Shader(kOverlayVertPath, kOverlayFragPath, "OVERLAY_MARK");

    TextFont& font = textFont();
    // The font is loaded only if it is not loaded yet; a failed load logs once and create carries
    // on.
    if (!font.loaded() && !font.load(kTextFontPath))
        mainLogger().error("the font {} cannot be read; titles and messages are not shown", kTextFontPath);
    glGenTextures(1, &fontTexture);
    // Binding here means that, when no upload happens, the fallback texel and the parameters below
    // still land on fontTexture.
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    uploadAtlasIfChanged(fontTexture);
    if (!font.loaded()) {
        // One empty texel, so the text program always samples a complete texture.
        const uint8_t empty = 0;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    // Glyph quads lie on whole pixels, one texel each: the filter only matters between texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Attribute 0 is the pixel position and attribute 1 the texture coordinate, two floats each,
    // in a 16-byte stride with 1 at offset 8. The layout is stored in the vertex array, so begin
    // only has to bind it.
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

void ScreenOverlay::begin() {
    // Only these three switches are saved and later restored by end.
    depthTestWas = glIsEnabled(GL_DEPTH_TEST);
    cullFaceWas = glIsEnabled(GL_CULL_FACE);
    blendWas = glIsEnabled(GL_BLEND);
    // The composition quad wrote depth; overlays lie on top of everything anyway.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour channels blend by source alpha, while the destination alpha is kept as it is (zero
    // times source, one times destination).
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Uniforms go to the program in use: each is set while its own program is.
    for (Shader* program : programs) {
        glUseProgram(program->programId);
        setUniformVec2(program->programId, uniform::kScreenSize, glm::vec2(width, height));
        // Sampler unit 0 matches the glActiveTexture(GL_TEXTURE0) below.
        if (program == programs[kText]) setUniformInt(program->programId, uniform::kGlyphs, 0);
    }
    // Recording the current program lets drawQuads skip glUseProgram when consecutive draws share
    // a kind.
    currentKind = kMark;  // the last one made current
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glBindVertexArray(vao);
}

void ScreenOverlay::end() {
    glBindVertexArray(0);
    if (depthTestWas) glEnable(GL_DEPTH_TEST);
    if (cullFaceWas) glEnable(GL_CULL_FACE);
    // A switch is changed only if begin found it in the other state; the vertex array is left
    // unbound.
    if (!blendWas) glDisable(GL_BLEND);
}

void ScreenOverlay::drawQuads(const float* vertices, int quadCount, Kind kind, glm::vec4 colour) {
    // With no quads there is no upload and no draw, and the program in use does not change.
    if (quadCount == 0) return;
    const unsigned id = programs[kind]->programId;
    if (kind != currentKind) glUseProgram(id);
    currentKind = kind;
    // The colour is set on every call, because one program is drawn with many colours, for example
    // the rim and face passes of text.
    setUniformVec4(id, uniform::kOverlayColour, colour);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The buffer is reallocated at its exact size on each call: quadCount × 6 × 4 floats, so one
    // rectangle is 96 bytes. vertices must hold at least that many floats.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCount) * kVerticesPerQuad * kFloatsPerVertex * sizeof(float),
                 vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, quadCount * kVerticesPerQuad);
}

void ScreenOverlay::drawRectangle(glm::vec2 topLeft, glm::vec2 bottomRight, glm::vec4 colour) {
    std::vector<float> vertices;
    appendQuad(vertices, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, 0.0f, 0.0f, 1.0f, 1.0f);
    drawQuads(vertices.data(), 1, kColour, colour);
}

void ScreenOverlay::fillScreen(glm::vec4 colour) {
    // Covers the window from corner (0,0) to (width,height).
    drawRectangle(glm::vec2(0.0f), glm::vec2(static_cast<float>(width), static_cast<float>(height)), colour);
}

float ScreenOverlay::textWidth(const std::string& text, float pixelHeight) {
    return textFont().lineWidth(text, pixelHeight);
}

void ScreenOverlay::drawTextCentred(const std::string& text, float centreX, float top, float pixelHeight,
                                    glm::vec4 colour) {
    TextFont& font = textFont();
    if (!font.loaded()) return;
    // The left edge is centreX minus half the line width, rounded to a whole pixel. For example,
    // centreX 400 and width 121 give 339.5, which rounds to 340 (halves round away from zero).
    const float left = std::round(centreX - 0.5f * font.lineWidth(text, pixelHeight));
    const std::vector<GlyphQuad> quads = font.layout(text, left, std::round(top), pixelHeight);
    // The upload must come after layout and before any glyph pass samples the atlas.
    uploadAtlasIfChanged(fontTexture);  // layout may have rasterised new glyphs
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    // Draws the whole line once, shifted by (dx,dy) in the given ink, rebuilding the vertex array
    // on every call.
    auto draw = [&](float dx, float dy, glm::vec4 ink) {
        std::vector<float> vertices;
        vertices.reserve(quads.size() * kVerticesPerQuad * kFloatsPerVertex);
        for (const GlyphQuad& q : quads)
            appendQuad(vertices, q.x0 + dx, q.y0 + dy, q.x1 + dx, q.y1 + dy, q.u0, q.v0, q.u1, q.v1);
        drawQuads(vertices.data(), static_cast<int>(quads.size()), kText, ink);
    };
    // A faint dark plate behind the line, a dark rim round each letter and a drop shadow: light
    // letters stay readable on the brightest sky, and on a dark one the plate does not show.
    const float pad = std::round(0.35f * pixelHeight);
    const float width = std::round(font.lineWidth(text, pixelHeight));
    drawRectangle(glm::vec2(left - pad, std::round(top) - 0.3f * pad),
                  glm::vec2(left + width + pad, std::round(top) + pixelHeight + 0.5f * pad),
                  glm::vec4(0.0f, 0.0f, 0.0f, 0.3f * colour.a));
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    // pixelHeight 32 gives round(1.33) = 1, and 48 gives 2; the rim is never under one pixel. The
    // shadow sits 1.5 rims right and down.
    const float rim = std::max(1.0f, std::round(pixelHeight / 24.0f));
    const glm::vec4 dark(0.0f, 0.0f, 0.0f, colour.a * 0.45f);
    draw(rim * 1.5f, rim * 1.5f, glm::vec4(0.0f, 0.0f, 0.0f, colour.a * 0.5f));
    // The eight neighbouring offsets are each a full pass. Together with the shadow and the face,
    // the line is drawn ten times, and the face comes last so it lies on top.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) draw(static_cast<float>(dx) * rim, static_cast<float>(dy) * rim, dark);
    draw(0.0f, 0.0f, colour);
}

void ScreenOverlay::drawMark(glm::vec2 centre, float size, glm::vec4 colour) {
    std::vector<float> vertices;
    // A size × size square: centre (640,360) and size 8 span 636 to 644 on both axes.
    const float half = 0.5f * size;
    appendQuad(vertices, centre.x - half, centre.y - half, centre.x + half, centre.y + half, 0.0f, 0.0f, 1.0f, 1.0f);
    drawQuads(vertices.data(), 1, kMark, colour);
}
