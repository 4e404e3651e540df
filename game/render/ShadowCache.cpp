#include "render/ShadowCache.h"

#include "world/GameObject.h"
#include "world/Transform.h"

bool ShadowCache::needsRedraw(const glm::vec3& lightPosition, const std::vector<GameObject*>& casters) {
    bool redraw = !valid || lightPosition != light || casters.size() != snapshot.size();
    light = lightPosition;
    if (casters.size() != snapshot.size()) snapshot.assign(casters.size(), Caster{});
    for (size_t i = 0; i < casters.size(); ++i) {
        const GameObject& object = *casters[i];
        // Objects without a model or a pose draw nothing into the map.
        const bool drawn = object.model && object.transform;
        Caster now{&object, drawn ? object.model : nullptr, glm::mat4(0.0f)};
        if (drawn) {
            object.transform->updateScaledModelMatrix();
            now.scaledModelMatrix = object.transform->scaledModelMatrix;
        }
        Caster& before = snapshot[i];
        if (now.object != before.object || now.model != before.model ||
            now.scaledModelMatrix != before.scaledModelMatrix) {
            redraw = true;
        }
        before = now;
    }
    valid = true;
    return redraw;
}
