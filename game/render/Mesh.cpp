/*
 * Mesh uploads its vertices and indices into a vertex array once, at construction, and draws them
 * with its diffuse and then its normal textures bound to consecutive units. textureFromFile loads
 * an image into a mipmapped, repeating texture, falling back to one white pixel.
 * applyTextureFilter sets the bound texture's filters from GameState, and draw calls it for each
 * texture only while a filter key is held.
 */
#include "render/Mesh.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/GameState.h"
#include "core/Input.h"
#include "core/Keys.h"
#include "core/Logging.h"
#include "platform/ImageFile.h"
#include "render/MipmapChain.h"
#include "render/Shader.h"
#include "render/UniformUpload.h"

namespace {

// Every attribute is read as floats at its offset within a Vertex, with the whole Vertex as
// stride, so the offsets must come from offsetof on the same struct.
void describeAttribute(GLuint location, GLint components, size_t offset) {
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
    glEnableVertexAttribArray(location);
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<Texture> diffuseTextures,
           std::vector<Texture> normalTextures)
    : vertices(std::move(vertices)),
      indices(std::move(indices)),
      diffuseTextures(std::move(diffuseTextures)),
      normalTextures(std::move(normalTextures)) {
    // Empty geometry (point clouds, lines-only files) has nothing to upload and nothing to count.
    if (this->vertices.empty() || this->indices.empty()) return;
    // upload leaves vao nonzero, while empty meshes keep vao 0, which draw checks before anything
    // else.
    upload();
    // Integer division: 36 indices give 12 triangles, and a remainder of one or two indices is
    // dropped.
    triangleCount = static_cast<uint32_t>(this->indices.size() / 3);
}

void Mesh::upload() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);

    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);

    describeAttribute(0, 3, offsetof(Vertex, position));
    describeAttribute(1, 3, offsetof(Vertex, normal));
    describeAttribute(2, 2, offsetof(Vertex, texCoords));
    describeAttribute(3, 3, offsetof(Vertex, tangent));

    glBindVertexArray(0);
}

void Mesh::draw(const Shader& shader) const {
    if (vao == 0) return;

    // Filters change only while their keys are held, so idle frames cost no state changes.
    const Input& input = Input::getInstance();
    const bool reapplyFilter = input.down[keys::kTextureFiltering] || input.down[keys::kMipmaps];

    // Units are numbered across both lists: with two diffuse textures and one normal texture, the
    // diffuse ones take units 0 and 1 and the normal one unit 2.
    GLint unit = 0;
    auto bindAll = [&](const std::vector<Texture>& textures, const char* samplerName) {
        for (const Texture& texture : textures) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, texture.id);
            // applyTextureFilter acts on the texture just bound, so it must follow glBindTexture.
            if (reapplyFilter) applyTextureFilter();
            setUniformInt(shader.programId, samplerName, unit);
            ++unit;
        }
    };
    bindAll(diffuseTextures, kDiffuseTextureType);
    bindAll(normalTextures, kNormalTextureType);

    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);

    // Every unit used is unbound again, so no mesh texture stays bound for later draws and passes.
    for (GLint k = 0; k < unit; ++k) {
        glActiveTexture(GL_TEXTURE0 + k);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

namespace {

// Material files written on Windows name their images with "\"; the game's paths use "/".
std::string imagePath(const char* fileName, const std::string& directory) {
    std::string path = directory + "/" + fileName;
    // For example, directory "models" and "tex\wall.png" give "models/tex/wall.png".
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

void setInitialParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace

uint32_t textureFromFile(const char* fileName, const std::string& directory) {
    const std::string path = imagePath(fileName, directory);
    GLuint textureId = 0;
    glGenTextures(1, &textureId);

    const ImagePixels image = loadImageRgba(path);

    glBindTexture(GL_TEXTURE_2D, textureId);
    if (image.loaded()) {
        uploadWithMipmapChain(image.rgba.data(), image.width, image.height);
    } else {
        // White keeps the surface lit as if untextured; a sampled size of 0 would be undefined.
        const unsigned char white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        mainLogger().warn("texture image \"{}\" could not be loaded ({}); using a 1x1 white texture", path,
                          image.error);
    }
    // The parameters go to the texture still bound; the 1x1 fallback is a whole mipmap chain by
    // itself, so the mipmapped minification filter can sample it.
    setInitialParameters();
    glBindTexture(GL_TEXTURE_2D, 0);
    return textureId;
}

void applyTextureFilter() {
    const GameState& state = GameState::getInstance();
    const bool linear = state.bilinearFiltering;
    GLint minFilter = 0;
    // mipmapMode 0 samples only the base level, 1 the nearest level and 2 blends two levels, while
    // bilinearFiltering picks linear or nearest within a level; for example, true with mode 1
    // gives GL_LINEAR_MIPMAP_NEAREST.
    switch (state.mipmapMode) {
        case 0: minFilter = linear ? GL_LINEAR : GL_NEAREST; break;
        case 1: minFilter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST; break;
        case 2: minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR; break;
        default: break;  // unknown mode: keep whatever minification the texture has
    }
    if (minFilter != 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    // The magnification filter is set in every case, unknown modes included.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}
