// Decides whether the shadow cube map must be drawn again this frame. The map only
// changes when the light moves or a shadow caster moves, appears, disappears or
// changes its model; in most levels the light and most casters stand still, so many
// frames reuse the map of an earlier one. The frame pipeline asks before its shadow
// pass; tests and the frame benchmark may force a redraw.
#pragma once
#include <vector>
#include <glm/glm.hpp>

class GameObject;
class ModelImported;

class ShadowCache {
public:
    // True when the map drawn last no longer shows `casters` seen from `lightPosition`
    // (or nothing was drawn yet); remembers what it was asked about either way, so a
    // true answer must be followed by a redraw. Refreshes every caster's
    // scaledModelMatrix, which drawing would do anyway.
    // Every caster counts, however far: the culling spheres of moving objects are not
    // kept up to date, so a distance test could miss a shadow that moved.
    bool needsRedraw(const glm::vec3& lightPosition, const std::vector<GameObject*>& casters);
    // The next question answers true (a new shadow program, a test, the benchmark).
    void invalidate() { valid = false; }

private:
    struct Caster {
        const GameObject* object = nullptr;
        const ModelImported* model = nullptr;
        glm::mat4 scaledModelMatrix{0.0f};
    };

    bool valid = false;
    glm::vec3 light{0.0f};
    std::vector<Caster> snapshot;  // one entry per object of the list, in its order
};
