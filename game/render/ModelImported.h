// A drawable model read from a model file (OBJ under "models/") via assimp.
#pragma once
#include <string>
#include <vector>
#include <glm/glm.hpp>

#include "render/Mesh.h"
#include "render/Model.h"

class Shader;

class ModelImported : public Model {
public:
    // Always completes; a file that fails to import leaves the model without meshes.
    ModelImported(const char* path, Shader* shader);

    // Draws for the pass GameState announces (shadow pass or scene pass).
    void draw(const glm::mat4& modelMatrix) override;

    // Culling sphere helpers: centroid of all vertices and largest distance from it.
    glm::vec3 computeCenter(const glm::mat4& matrix) const;
    float computeRadius(const glm::vec3& centre, const glm::mat4& matrix) const;

    std::vector<Mesh> meshes;
    Shader* shader = nullptr;  // not owned
    std::string directory;
    std::vector<Texture> texturesLoaded;

private:
    void loadModel(const std::string& path);
};
