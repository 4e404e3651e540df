// GPU-side geometry of imported models: vertices, textures, upload and draw.
// Built by the model importer, drawn by ModelImported::draw with its program current.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <glm/glm.hpp>

class Shader;

struct Vertex {
    glm::vec3 position;   // location 0
    glm::vec3 normal;     // location 1
    glm::vec2 texCoords;  // location 2
    glm::vec3 tangent;    // location 3
};
static_assert(sizeof(Vertex) == 44, "Vertex is uploaded byte for byte: 44 bytes, tightly packed");

inline constexpr const char* kDiffuseTextureType = "texture_diffuse";
inline constexpr const char* kNormalTextureType = "texture_normal";

struct Texture {
    uint32_t id = 0;
    std::string type;  // kDiffuseTextureType or kNormalTextureType
    std::string path;  // file name exactly as the material gives it
};

class Mesh {
public:
    // Uploads at once. A mesh without vertices or without indices uploads and draws nothing.
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<Texture> diffuseTextures,
         std::vector<Texture> normalTextures);

    // The caller has made the program current and set every other uniform.
    void draw(const Shader& shader) const;

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Texture> diffuseTextures;
    std::vector<Texture> normalTextures;
    uint32_t triangleCount = 0;
    uint32_t vao = 0, vbo = 0, ebo = 0;

private:
    void upload();
};

// Loads directory + "/" + fileName as a mipmapped RGBA texture; a file that
// cannot be read gives a 1x1 white fallback texture and one warning naming it.
uint32_t textureFromFile(const char* fileName, const std::string& directory);
// Sets the filters of the bound 2D texture from bilinearFiltering and mipmapMode.
void applyTextureFilter();
