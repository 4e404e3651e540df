// A drawable model read from a model file (OBJ under "models/") via assimp.
// Made by the level loader (through the model cache) and the player rig; drawn
// by the frame pipeline once per object and pass.
#pragma once
#include <string>
#include <vector>
#include <glm/glm.hpp>

#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ShaderLimits.h"  // kMaxShaderLights

class Shader;
struct aiMaterial;
struct aiMesh;

// Written to standard output before the importer's message when a file fails to import.
inline constexpr const char* kAssimpErrorPrefix = "ERROR::ASSIMP::";
// Shadow depth is distance to the light over this; the lighting programs read it as "farPlane".
inline constexpr float kShadowFarPlane = 100.0f;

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
    Mesh processMesh(const aiMesh& mesh, const aiMaterial& material);
    std::vector<Texture> loadMaterialTextures(const aiMaterial& material, int textureKind, const char* typeName);
    void drawShadowPass(const glm::mat4& modelMatrix);
    void drawScenePass(const glm::mat4& modelMatrix);
};
