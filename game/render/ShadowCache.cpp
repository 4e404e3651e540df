#include "render/ShadowCache.h"

#include "world/GameObject.h"
#include "world/Transform.h"

namespace {

// Where `object` stood in the previous list: the same index while nothing was added or
// removed before it, otherwise wherever it is; -1 when it is new.
template <class Entries>
long findEntry(const Entries& entries, const GameObject* object, size_t hint) {
    if (hint < entries.size() && entries[hint].object == object) return static_cast<long>(hint);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].object == object) return static_cast<long>(i);
    return -1;
}

}  // namespace

ShadowMapWork ShadowCache::plan(const glm::vec3& lightPosition, const std::vector<GameObject*>& casters) {
    const bool lightMoved = valid && lightPosition != light;
    const bool firstPlan = !seeded;
    // A moved light or forgotten maps redraw the still map anyway: every caster starts
    // out still again, and only those that keep moving leave it once more.
    const bool startStill = lightMoved || !valid;
    bool stillChanged = false, movingChanged = false;

    // Both lists keep their storage from frame to frame: no allocation per frame.
    std::vector<Caster>& now = planned;
    now.assign(casters.size(), Caster{});
    kept.assign(snapshot.size(), false);
    for (size_t i = 0; i < casters.size(); ++i) {
        const GameObject& object = *casters[i];
        // Objects without a model or a pose draw nothing into the map.
        const bool drawn = object.model && object.transform;
        Caster& entry = now[i];
        entry.object = &object;
        entry.model = drawn ? object.model : nullptr;
        if (drawn) {
            object.transform->updateScaledModelMatrix();
            entry.scaledModelMatrix = object.transform->scaledModelMatrix;
        }
        const long found = findEntry(snapshot, &object, i);
        if (found < 0) {
            // Something that appears during play (the player's platform) is drawn with the
            // moving casters: the still map never showed it.
            entry.moving = !firstPlan && !startStill;
            if (entry.model) (entry.moving ? movingChanged : stillChanged) = true;
            continue;
        }
        const Caster& before = snapshot[static_cast<size_t>(found)];
        kept[static_cast<size_t>(found)] = true;
        entry.moving = before.moving && !startStill;
        if (entry.model == before.model && entry.scaledModelMatrix == before.scaledModelMatrix) continue;
        if (!entry.moving && !startStill) {
            // Its first move: from now on it is drawn with the moving casters, and the still
            // map is drawn once more without it.
            entry.moving = true;
            if (before.model) stillChanged = true;
        }
        movingChanged = true;
    }
    for (size_t i = 0; i < snapshot.size(); ++i) {
        if (kept[i] || !snapshot[i].model) continue;
        (snapshot[i].moving ? movingChanged : stillChanged) = true;
    }
    snapshot.swap(planned);
    seeded = true;
    light = lightPosition;

    ShadowMapWork work;
    if (wholeNext || lightMoved) {
        // A moved light changes every depth: nothing of the still map can be kept. A caster
        // that left the still map in this frame is still drawn in it: the next frame put
        // together from it must draw it again first.
        work.whole = true;
        if (lightMoved || stillChanged || !valid) stillValid = false;
    } else {
        // The still map is drawn again only when a frame is put together from it.
        const bool compose = !valid || stillChanged || movingChanged || movingNext;
        work.stillMap = compose && (!valid || !stillValid || stillChanged);
        work.moving = compose;
    }
    if (work.stillMap) stillValid = true;
    valid = true;
    wholeNext = movingNext = false;
    return work;
}
