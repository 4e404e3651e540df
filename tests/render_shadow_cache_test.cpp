// When the shadow map must be drawn again: a table of changes between two frames.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "render/ShadowCache.h"
#include "world/GameObject.h"
#include "world/Transform.h"

namespace {

// The cache only compares model pointers; these stand in for two loaded models.
ModelImported* const kModelA = reinterpret_cast<ModelImported*>(0x1000);
ModelImported* const kModelB = reinterpret_cast<ModelImported*>(0x2000);

struct Scene {
    Scene() {
        for (int i = 0; i < 3; ++i) {
            owned.push_back(std::make_unique<GameObject>());
            owned.back()->transform = new Transform();
            owned.back()->model = kModelA;
            list.push_back(owned.back().get());
        }
        list[2]->model = nullptr;  // a pose without a model: draws nothing
    }
    ~Scene() {
        for (auto& object : owned) delete object->transform;
    }
    std::vector<std::unique_ptr<GameObject>> owned;
    std::vector<GameObject*> list;
    glm::vec3 light{0.0f, 5.0f, 0.0f};
};

struct Case {
    const char* change;
    std::function<void(Scene&, ShadowCache&)> apply;
    bool redraw;
};

TEST(ShadowCache, RedrawsExactlyWhenWhatTheMapShowsChanged) {
    const Case cases[] = {
        {"nothing", [](Scene&, ShadowCache&) {}, false},
        {"a caster moved", [](Scene& s, ShadowCache&) { s.list[0]->transform->modelMatrix[3].x += 0.001f; }, true},
        {"a caster turned",
         [](Scene& s, ShadowCache&) {
             auto& m = s.list[1]->transform->modelMatrix;
             m = glm::rotate(m, 0.1f, glm::vec3(0, 1, 0));
         },
         true},
        {"a caster grew", [](Scene& s, ShadowCache&) { s.list[1]->transform->scale.y = 2.0f; }, true},
        {"a caster changed its model", [](Scene& s, ShadowCache&) { s.list[0]->model = kModelB; }, true},
        {"an object without a model moved",
         [](Scene& s, ShadowCache&) { s.list[2]->transform->modelMatrix[3].y += 1.0f; }, false},
        {"an object got a model", [](Scene& s, ShadowCache&) { s.list[2]->model = kModelA; }, true},
        {"the light moved", [](Scene& s, ShadowCache&) { s.light.x += 0.5f; }, true},
        {"an object was added",
         [](Scene& s, ShadowCache&) {
             s.owned.push_back(std::make_unique<GameObject>());
             s.list.push_back(s.owned.back().get());
         },
         true},
        {"the list was reordered", [](Scene& s, ShadowCache&) { std::swap(s.list[0], s.list[1]); }, true},
        {"a redraw was forced", [](Scene&, ShadowCache& c) { c.invalidate(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Scene scene;
        ShadowCache cache;
        EXPECT_TRUE(cache.needsRedraw(scene.light, scene.list)) << "the first frame draws the map";
        EXPECT_FALSE(cache.needsRedraw(scene.light, scene.list)) << "a still frame reuses it";
        c.apply(scene, cache);
        EXPECT_EQ(cache.needsRedraw(scene.light, scene.list), c.redraw);
        EXPECT_FALSE(cache.needsRedraw(scene.light, scene.list)) << "the change is remembered";
    }
}

TEST(ShadowCache, RefreshesTheScaledModelMatrixItCompares) {
    Scene scene;
    ShadowCache cache;
    scene.list[0]->transform->scale = glm::vec3(2.0f);
    cache.needsRedraw(scene.light, scene.list);
    EXPECT_EQ(scene.list[0]->transform->scaledModelMatrix[0][0], 2.0f);
}

}  // namespace
