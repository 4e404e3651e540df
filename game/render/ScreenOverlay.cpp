#include "render/ScreenOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <GL/glew.h>

#include "render/BitmapFont.h"
#include "render/Shader.h"
#include "render/UniformNames.h"
#include "render/UniformUpload.h"

namespace {

// Program kinds of the overlay fragment program.
constexpr int kKindColour = 0, kKindText = 1, kKindMark = 2;
constexpr int kFloatsPerVertex = 4;  // pixel x, y, texture u, v
constexpr int kVerticesPerQuad = 6;  // two triangles

void appendQuad(std::vector<float>& out, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                float v1) {
    const float quad[kVerticesPerQuad][kFloatsPerVertex] = {
        {x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}, {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x1, y0, u1, v0}};
    for (const auto& vertex : quad) out.insert(out.end(), vertex, vertex + kFloatsPerVertex);
}

}  // namespace

ScreenOverlay& screenOverlay() {
    static ScreenOverlay overlay;
    return overlay;
}

void ScreenOverlay::create(int w, int h) {
    width = w;
    height = h;
    program = new Shader(kOverlayVertPath, kOverlayFragPath);

    const std::vector<uint8_t> atlas = buildFontAtlas();
    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Whole font pixels scaled up: sharp edges, no bleeding between cells.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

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
    depthTestWas = glIsEnabled(GL_DEPTH_TEST);
    cullFaceWas = glIsEnabled(GL_CULL_FACE);
    blendWas = glIsEnabled(GL_BLEND);
    // The composition quad wrote depth; overlays lie on top of everything anyway.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(program->programId);
    setUniformVec2(program->programId, uniform::kScreenSize, glm::vec2(width, height));
    setUniformInt(program->programId, uniform::kGlyphs, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glBindVertexArray(vao);
}

void ScreenOverlay::end() {
    glBindVertexArray(0);
    if (depthTestWas) glEnable(GL_DEPTH_TEST);
    if (cullFaceWas) glEnable(GL_CULL_FACE);
    if (!blendWas) glDisable(GL_BLEND);
}

void ScreenOverlay::drawQuads(const float* vertices, int quadCount, int kind, glm::vec4 colour) {
    if (quadCount == 0) return;
    setUniformInt(program->programId, uniform::kOverlayKind, kind);
    setUniformVec4(program->programId, uniform::kOverlayColour, colour);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCount) * kVerticesPerQuad * kFloatsPerVertex * sizeof(float),
                 vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, quadCount * kVerticesPerQuad);
}

void ScreenOverlay::drawRectangle(glm::vec2 topLeft, glm::vec2 bottomRight, glm::vec4 colour) {
    std::vector<float> vertices;
    appendQuad(vertices, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, 0.0f, 0.0f, 1.0f, 1.0f);
    drawQuads(vertices.data(), 1, kKindColour, colour);
}

void ScreenOverlay::fillScreen(glm::vec4 colour) {
    drawRectangle(glm::vec2(0.0f), glm::vec2(static_cast<float>(width), static_cast<float>(height)), colour);
}

void ScreenOverlay::drawTextCentred(const std::string& text, float centreX, float top, float pixelSize,
                                    glm::vec4 colour) {
    const float left = centreX - 0.5f * static_cast<float>(textWidthInCells(text) * kCellWidth) * pixelSize;
    auto draw = [&](float dx, float dy, glm::vec4 ink) {
        std::vector<float> vertices;
        for (const GlyphQuad& q : layoutText(text, left + dx, top + dy, pixelSize))
            appendQuad(vertices, q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1);
        drawQuads(vertices.data(), static_cast<int>(vertices.size() / (kVerticesPerQuad * kFloatsPerVertex)),
                  kKindText, ink);
    };
    // Whole pixels: a shadow at half a pixel would sample the atlas on a cell's border.
    const float shadow = std::max(1.0f, std::round(pixelSize * 0.5f));
    draw(shadow, shadow, glm::vec4(0.0f, 0.0f, 0.0f, colour.a * 0.8f));
    draw(0.0f, 0.0f, colour);
}

void ScreenOverlay::drawMark(glm::vec2 centre, float size, glm::vec4 colour) {
    std::vector<float> vertices;
    const float half = 0.5f * size;
    appendQuad(vertices, centre.x - half, centre.y - half, centre.x + half, centre.y + half, 0.0f, 0.0f, 1.0f, 1.0f);
    drawQuads(vertices.data(), 1, kKindMark, colour);
}
