/*
 * Checks a level file the way the game would load it, but without building anything, and returns a
 * list of problem texts. run() reads the text and the description, then checks each object in file
 * order: refused numbers, shader names, the model file and what it names, and behaviours that need
 * a collision shape. After that come the level-wide checks for a start point, a goal and a light.
 * Model findings are kept per object name, so each model file is inspected once and its problems
 * are attached to the first object that uses it. Harmless oddities go to the optional warnings
 * list, never to the problems.
 */
#include "app/levels/LevelCheck.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include "render/ModelImportFlags.h"
#include "render/StandardShaders.h"
#include "world/LevelNumbers.h"
#include "world/LevelReader.h"
#include "core/Utf8Path.h"

namespace {

namespace check = levelcheck;
namespace fs = std::filesystem;

// What the game would find when it loads one model file.
struct ModelFindings {
    std::vector<std::string> problems;
    // Set only when the import succeeded, so a file that failed to import is not reported a second
    // time as having no triangles.
    bool imported = false;
    std::size_t meshCount = 0;
    // Sum of the face index counts of mesh 0 only. A value below 3 means no face there can be a
    // triangle.
    std::size_t firstMeshIndexCount = 0;
};

// Strips spaces, tabs, CR and LF from both ends, and gives "" for a string with no other
// characters. For example, "  a.mtl\r" has its first non-blank at 2 and its last at 6, so it
// yields the 5 characters "a.mtl".
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

class LevelChecker {
public:
    LevelChecker(const std::string& path, const std::string& gameDir, std::vector<std::string>* warnings)
        : path(path), gameDir(gameDir), warnings(warnings) {}

    // A checker collects into one problems vector and caches models, so each instance is run once.
    // A file that cannot be read gives exactly one problem. Without an object list nothing else is
    // checked, not even the level-wide rules.
    std::vector<std::string> run() {
        std::string text;
        try {
            text = readLevelText(path);
        } catch (const LevelLoadError& error) {
            problems.push_back(error.what());
            return problems;
        }
        // The same problems vector is passed in, so the reader's findings come before the object
        // checks.
        const LevelDescription level = readLevel(text, path, problems);
        if (!level.hasObjectList) return problems;
        for (const LevelObjectDescription& object : level.objects) checkObject(object);
        checkLevelWide(level);
        return problems;
    }

private:
    // Both strings are held by reference, so the checker must not outlive the caller's arguments.
    // checkLevel builds and runs it within one expression.
    const std::string& path;
    const std::string& gameDir;
    std::vector<std::string>* warnings;  // none: the caller wants only the problems
    std::vector<std::string> problems;
    std::map<std::string, ModelFindings> models;  // by model name: each file is looked at once

    // Problems and notices share the "file: object N (name): detail" format. Only notices are
    // dropped when there is no warnings list.
    void report(const LevelObjectDescription& object, const std::string& detail) {
        problems.push_back(path + ": object " + std::to_string(object.index) + " (" + shownLevelText(object.name) +
                           "): " + detail);
    }

    // checkLevel(path) passes ".", so relative model paths then resolve against the working
    // directory.
    fs::path onDisk(const std::string& relative) const { return utf8Path(gameDir) / utf8Path(relative); }

    // The error_code overload means a filesystem error counts as "not a file" instead of throwing
    // out of the check.
    bool isFile(const std::string& relative) const {
        std::error_code error;
        return fs::is_regular_file(onDisk(relative), error);
    }

    // Refused numbers are problems; numbers the game reads but never uses are only notices.
    void checkNumbers(const LevelObjectDescription& object) {
        const NumberFindings found = unusableNumbers(object);
        for (const std::string& detail : found.refused) report(object, detail);
        for (const std::string& detail : found.unused) notice(object, detail);
    }

    void notice(const LevelObjectDescription& object, const std::string& detail) {
        if (!warnings) return;
        warnings->push_back(path + ": object " + std::to_string(object.index) + " (" + shownLevelText(object.name) +
                            "): " + detail);
    }

    // These are the only cases in which a model is loaded. A shader outside the standard table
    // means no model, which is the same rule the loader applies.
    bool buildsModel(const LevelObjectDescription& object) const {
        return object.wantsModel() && !object.name.empty() && isPlainModelName(object.name) &&
               isStandardShaderName(object.shader);
    }

    // A box always gives a shape. A hull counts only when a model is built, whether or not that
    // model has triangles; that case is reported separately below.
    bool hasShape(const LevelObjectDescription& object) const {
        return object.boxSize || (object.generateConvexHull && buildsModel(object));
    }

    void checkObject(const LevelObjectDescription& object) {
        checkNumbers(object);
        // An object whose reading went wrong and left the shader empty is not also blamed for an
        // unknown shader. kNoShader is an accepted value.
        const bool shaderRead = object.readCleanly || !object.shader.empty();
        if (shaderRead && object.shader != levelvocab::kNoShader && !isStandardShaderName(object.shader))
            report(object, check::kUnknownShader + shownLevelText(object.shader));

        if (buildsModel(object)) {
            const ModelFindings& model = findingsFor(object);
            // Reported only when the hull is the sole source of the shape (no box) and the import
            // succeeded. For example, a first mesh of one line with 2 indices gives 2 < 3.
            if (object.generateConvexHull && !object.boxSize && model.imported && model.firstMeshIndexCount < 3)
                report(object, check::kHullWithoutTriangles + object.modelPath() +
                                   " has no triangle, so the object gets no collision shape");
        }

        if (!object.behaviour) return;
        const BehaviourDescription& behaviour = *object.behaviour;
        // Only objects the reader read cleanly are checked for an unknown behaviour type.
        if (behaviour.kind == BehaviourKind::Unknown && object.readCleanly)
            report(object, check::kUnknownBehaviour + shownLevelText(behaviour.type));
        // The goal, the death zone and the checkpoint work through their rigid body.
        if ((behaviour.kind == BehaviourKind::DeathZone || behaviour.kind == BehaviourKind::Tessarite ||
             behaviour.kind == BehaviourKind::Checkpoint) &&
            !hasShape(object))
            report(object, behaviour.type + check::kNeedsShape);
    }

    // Looks at a model file once; its problems are reported with the first object that uses it.
    const ModelFindings& findingsFor(const LevelObjectDescription& object) {
        // The key is the object name, so two objects with the same name share one inspection even
        // if their shaders differ.
        auto found = models.find(object.name);
        if (found != models.end()) return found->second;
        // The entry is inserted before it is inspected. A std::map keeps references valid across
        // later insertions, so the returned reference stays usable.
        ModelFindings& findings = models[object.name];
        inspectModel(object.modelPath(), findings);
        for (const std::string& problem : findings.problems) report(object, problem);
        return findings;
    }

    // A missing file ends the inspection. No import is tried and no texture is checked.
    void inspectModel(const std::string& modelPath, ModelFindings& findings) {
        if (!isFile(modelPath)) {
            findings.problems.push_back("model file " + modelPath + " is missing");
            return;
        }
        // Material libraries and textures are resolved beside the model. For example,
        // "models/ball/ball.obj" gives "models/ball".
        const std::string directory = modelPath.substr(0, modelPath.rfind('/'));
        checkMaterialLibraries(modelPath, directory, findings);

        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(onDisk(modelPath).u8string(), kModelImportFlags);
        // An import that returns a scene flagged incomplete, or one without a root node, is
        // treated like a failed import. The importer's own error text is appended.
        if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
            findings.problems.push_back("model file " + modelPath + " cannot be imported: " + importer.GetErrorString());
            return;
        }
        findings.imported = true;
        findings.meshCount = scene->mNumMeshes;
        if (scene->mNumMeshes == 0) findings.problems.push_back("model file " + modelPath + " has no meshes to draw");
        if (scene->mNumMeshes > 0) {
            const aiMesh* first = scene->mMeshes[0];
            for (unsigned face = 0; face < first->mNumFaces; ++face)
                findings.firstMeshIndexCount += first->mFaces[face].mNumIndices;
        }
        checkTextures(*scene, directory, findings);
    }

    // The importer quietly goes on without a material library it cannot find.
    void checkMaterialLibraries(const std::string& modelPath, const std::string& directory, ModelFindings& findings) {
        // The model is read as plain text. Only lines that begin exactly with "mtllib " are looked
        // at, and the rest of the line, trimmed, is the library name.
        std::ifstream obj(onDisk(modelPath));
        std::string line;
        while (std::getline(obj, line)) {
            if (line.compare(0, 7, "mtllib ") != 0) continue;
            const std::string library = directory + "/" + trimmed(line.substr(7));
            if (!isFile(library))
                findings.problems.push_back("material library " + library + " named by " + modelPath + " is missing");
        }
    }

    // The textures the game would load: the first diffuse and the first normal map
    // (the height slot, which map_bump fills) of every mesh's material.
    void checkTextures(const aiScene& scene, const std::string& directory, ModelFindings& findings) {
        // The seen set makes a missing texture shared by several meshes or materials appear once
        // per model. A mesh whose material index is out of range is skipped.
        std::set<std::string> seen;
        const std::pair<aiTextureType, const char*> kinds[] = {{aiTextureType_DIFFUSE, "diffuse map"},
                                                               {aiTextureType_HEIGHT, "normal map"}};
        for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
            const unsigned materialIndex = scene.mMeshes[m]->mMaterialIndex;
            if (materialIndex >= scene.mNumMaterials) continue;
            const aiMaterial* material = scene.mMaterials[materialIndex];
            for (const auto& [type, what] : kinds) {
                if (material->GetTextureCount(type) == 0) continue;
                aiString file;
                if (material->GetTexture(type, 0, &file) != AI_SUCCESS) continue;
                const std::string texture = directory + "/" + file.C_Str();
                // Continues when the texture was already seen or exists. Only a texture seen for
                // the first time and found missing is reported.
                if (!seen.insert(texture).second || isFile(texture)) continue;
                findings.problems.push_back(std::string("texture ") + texture + " (" + what + " of material " +
                                            material->GetName().C_Str() + ") is missing");
            }
        }
    }

    // Each flag turns true if any object has that behaviour. Each missing kind gives one problem,
    // labelled with the file alone.
    void checkLevelWide(const LevelDescription& level) {
        bool start = false, goal = false, light = false;
        for (const LevelObjectDescription& object : level.objects) {
            if (!object.behaviour) continue;
            start |= object.behaviour->kind == BehaviourKind::PlayerStartPoint;
            goal |= object.behaviour->kind == BehaviourKind::Tessarite;
            light |= object.behaviour->kind == BehaviourKind::PointLight;
        }
        if (!start) problems.push_back(path + ": " + check::kNoStartPoint);
        if (!goal) problems.push_back(path + ": " + check::kNoGoal);
        if (!light) problems.push_back(path + ": " + check::kNoLight);
    }
};

}  // namespace

std::vector<std::string> checkLevel(const std::string& path) { return checkLevel(path, "."); }

std::vector<std::string> checkLevel(const std::string& path, const std::string& gameDir,
                                    std::vector<std::string>* warnings) {
    // The checker is a temporary, so each call starts with empty problems and an empty model
    // cache. warnings may be null.
    return LevelChecker(path, gameDir, warnings).run();
}
