#include "render/ModelImported.h"

#include <GL/glew.h>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cmath>
#include <iostream>

#include "render/ModelImportFlags.h"
#include "render/Shader.h"

namespace {

bool isFinite(const aiVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The importer is not asked to generate normals. A file without them gets +Y
// (flat ground lighting) so that lighting and the SSAO "no geometry" test never see zero.
glm::vec3 normalOf(const aiMesh& mesh, unsigned i) {
    if (!mesh.HasNormals() || !isFinite(mesh.mNormals[i])) return glm::vec3(0.0f, 1.0f, 0.0f);
    const aiVector3D& n = mesh.mNormals[i];
    return glm::vec3(n.x, n.y, n.z);
}

// Tangents exist only where the importer could compute them (normals and UVs present).
// Otherwise any unit vector perpendicular to the normal keeps the normal-map basis valid.
glm::vec3 tangentOf(const aiMesh& mesh, unsigned i, const glm::vec3& normal) {
    if (mesh.HasTangentsAndBitangents() && isFinite(mesh.mTangents[i])) {
        const aiVector3D& t = mesh.mTangents[i];
        return glm::vec3(t.x, t.y, t.z);
    }
    const glm::vec3 helper = std::fabs(normal.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(helper, normal));
}

}  // namespace

ModelImported::ModelImported(const char* path, Shader* shader) : shader(shader) { loadModel(path); }

void ModelImported::loadModel(const std::string& path) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, kModelImportFlags);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        std::cout << kAssimpErrorPrefix << importer.GetErrorString() << std::endl;
        return;
    }
    const size_t slash = path.find_last_of('/');
    directory = slash == std::string::npos ? path : path.substr(0, slash);

    // The flat mesh array, not the node tree: node transforms are deliberately ignored.
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh& mesh = *scene->mMeshes[m];
        meshes.push_back(processMesh(mesh, *scene->mMaterials[mesh.mMaterialIndex]));
    }
}

Mesh ModelImported::processMesh(const aiMesh& mesh, const aiMaterial& material) {
    std::vector<Vertex> vertices;
    vertices.reserve(mesh.mNumVertices);
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        Vertex vertex;
        const aiVector3D& p = mesh.mVertices[i];
        vertex.position = glm::vec3(p.x, p.y, p.z);
        vertex.normal = normalOf(mesh, i);
        vertex.tangent = tangentOf(mesh, i, vertex.normal);
        vertex.texCoords = mesh.mTextureCoords[0]
                               ? glm::vec2(mesh.mTextureCoords[0][i].x, mesh.mTextureCoords[0][i].y)
                               : glm::vec2(0.0f);
        vertices.push_back(vertex);
    }

    std::vector<uint32_t> indices;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }

    std::vector<Texture> diffuse = loadMaterialTextures(material, aiTextureType_DIFFUSE, kDiffuseTextureType);
    // The OBJ material format has no normal-map slot; our models put normal maps in the height slot (map_bump).
    std::vector<Texture> normal = loadMaterialTextures(material, aiTextureType_HEIGHT, kNormalTextureType);
    return Mesh(std::move(vertices), std::move(indices), std::move(diffuse), std::move(normal));
}

std::vector<Texture> ModelImported::loadMaterialTextures(const aiMaterial& material, int textureKind,
                                                         const char* typeName) {
    const aiTextureType kind = static_cast<aiTextureType>(textureKind);
    if (material.GetTextureCount(kind) == 0) return {};

    aiString fileName;
    material.GetTexture(kind, 0, &fileName);
    const std::string name(fileName.C_Str(), fileName.length);
    for (const Texture& loaded : texturesLoaded) {
        if (loaded.path == name) return {loaded};
    }
    Texture texture;
    texture.id = textureFromFile(name.c_str(), directory);
    texture.type = typeName;
    texture.path = name;
    texturesLoaded.push_back(texture);
    return {texture};
}

glm::vec3 ModelImported::computeCenter(const glm::mat4& matrix) const {
    glm::vec3 sum(0.0f);
    size_t count = 0;
    for (const Mesh& mesh : meshes) {
        for (const Vertex& vertex : mesh.vertices) sum += vertex.position;
        count += mesh.vertices.size();
    }
    // No vertices: the model's origin, rather than a division by zero.
    const glm::vec3 centroid = count ? sum / static_cast<float>(count) : glm::vec3(0.0f);
    const glm::vec4 transformed = matrix * glm::vec4(centroid, 1.0f);
    return glm::vec3(transformed) / transformed.w;
}

float ModelImported::computeRadius(const glm::vec3& centre, const glm::mat4& matrix) const {
    float radius = 0.0f;
    for (const Mesh& mesh : meshes) {
        for (const Vertex& vertex : mesh.vertices) {
            const glm::vec4 p = matrix * glm::vec4(vertex.position, 1.0f);
            radius = std::max(radius, glm::distance(glm::vec3(p) / p.w, centre));
        }
    }
    return radius;
}
