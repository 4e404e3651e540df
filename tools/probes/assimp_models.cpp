// Loads each model the way the game does and prints meshes, tangents and texture slots.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <assimp/postprocess.h>
#include <cstdio>
#include <cmath>
// Every path argument is loaded with its own importer, and the count of failures becomes the exit
// status, so zero means every model passed.
int main(int argc, char** argv) {
    int bad = 0;
    for (int a = 1; a < argc; ++a) {
        Assimp::Importer imp;
        const aiScene* s = imp.ReadFile(argv[a], aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_FlipUVs);
        // A missing, incomplete or rootless scene counts once as bad and its meshes are skipped.
        if (!s || (s->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !s->mRootNode) { printf("ERROR::ASSIMP::%s\n", imp.GetErrorString()); bad++; continue; }
        printf("%s: %u meshes", argv[a], s->mNumMeshes);
        for (unsigned m = 0; m < s->mNumMeshes; ++m) {
            const aiMesh* mesh = s->mMeshes[m];
            const aiMaterial* mat = s->mMaterials[mesh->mMaterialIndex];
            aiString d, h;
            // A texture name is read only when the slot count is nonzero and the lookup succeeds;
            // otherwise "-" is printed.
            bool hd = mat->GetTextureCount(aiTextureType_DIFFUSE) && mat->GetTexture(aiTextureType_DIFFUSE, 0, &d) == AI_SUCCESS;
            bool hh = mat->GetTextureCount(aiTextureType_HEIGHT) && mat->GetTexture(aiTextureType_HEIGHT, 0, &h) == AI_SUCCESS;
            int zeroTangents = 0;
            for (unsigned v = 0; mesh->mTangents && v < mesh->mNumVertices; ++v) {
                const aiVector3D& t = mesh->mTangents[v];
                // A tangent counts as bad when its x is not finite or its length is under 0.5, so
                // unit tangents pass.
                if (!std::isfinite(t.x) || t.Length() < 0.5f) zeroTangents++;
            }
            printf(" | mesh%u v=%u f=%u normals=%d uv=%d tangents=%d badTangents=%d diffuse=%s height=%s", m, mesh->mNumVertices,
                   mesh->mNumFaces, mesh->HasNormals(), mesh->HasTextureCoords(0), mesh->HasTangentsAndBitangents(), zeroTangents,
                   hd ? d.C_Str() : "-", hh ? h.C_Str() : "-");
            // A mesh counts as bad without normals, tangents or a diffuse texture; a missing
            // height texture is only printed.
            if (!mesh->HasNormals() || !mesh->HasTangentsAndBitangents() || !hd) bad++;
        }
        printf("\n");
    }
    return bad;
}
