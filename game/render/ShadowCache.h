// Decides what of the shadow cube map must be drawn this frame. The map only changes
// when the light moves or a shadow caster moves, appears, disappears or changes its
// model; in most levels the light and most casters stand still, while a few (a
// spinning goal, the ball, the player's platform) move on every frame.
//
// So the casters are kept in two maps. Those that have never moved are drawn once into
// the still map; each frame in which something moved, the still map is copied into the
// map the lighting reads and only the moving casters are drawn over it. A caster counts
// as moving from the first time it moves (or from when it appears) until the light
// moves or the maps are forgotten: both redraw the still map with every caster, and a
// caster that keeps moving leaves it again at its next move. The depth test keeps the
// nearest depth whatever the order of drawing, so the map equals one drawn whole from
// every caster. A frame drawn whole leaves the still map as it was; when a still caster
// moved or went in it, the next frame put together draws the still map again.
// The frame pipeline asks before its shadow pass; tests and the frame benchmark may
// force any kind of redraw.
#pragma once
#include <cstddef>
#include <vector>
#include <glm/glm.hpp>

class GameObject;
class ModelImported;

// What the shadow pass draws this frame. Nothing set: the map of an earlier frame stands.
struct ShadowMapWork {
    bool stillMap = false;  // clear the still map and draw the casters that never moved
    bool moving = false;    // copy the still map into the lit map and draw the moving casters
    bool whole = false;     // clear the lit map and draw every caster into it (no copy)
    bool any() const { return stillMap || moving || whole; }
};

class ShadowCache {
public:
    // What must be drawn so the map shows `casters` seen from `lightPosition`; remembers
    // what it was asked about, so the work must be done. Refreshes every caster's
    // scaledModelMatrix, which drawing would do anyway.
    // Every caster counts, however far: the culling spheres of moving objects are not
    // kept up to date, so a distance test could miss a shadow that moved.
    ShadowMapWork plan(const glm::vec3& lightPosition, const std::vector<GameObject*>& casters);
    // Whether casters[index] of the last plan is drawn with the moving ones.
    bool moving(size_t index) const { return index < snapshot.size() && snapshot[index].moving; }

    // The next plan redraws both maps (a new shadow program, a new target, a test).
    void invalidate() { valid = false; }
    // The next plan draws every caster straight into the lit map, the way a frame without
    // the still map would, and leaves the still map as it is (tests compare the two; the
    // benchmark times both ways).
    void drawWholeNextFrame() { wholeNext = true; }
    // The next plan copies the still map and draws the moving casters even when none moved.
    void redrawMovingNextFrame() { movingNext = true; }

private:
    struct Caster {
        const GameObject* object = nullptr;
        const ModelImported* model = nullptr;
        glm::mat4 scaledModelMatrix{0.0f};
        bool moving = false;
    };

    bool valid = false;       // the lit map shows what the last plan saw
    bool stillValid = false;  // the still map shows the casters that never moved
    bool seeded = false;      // a first plan was made: casters that appear after it are moving
    bool wholeNext = false;
    bool movingNext = false;
    glm::vec3 light{0.0f};
    std::vector<Caster> snapshot;  // one entry per caster of the last plan, in its order
    std::vector<Caster> planned;   // the next snapshot while a plan is made
    std::vector<bool> kept;        // which entries of the snapshot are still in the list
};
