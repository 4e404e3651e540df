// What of the shadow map must be drawn again: a table of changes between two frames,
// and a run of frames with casters that keep moving.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <memory>
#include <string>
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

// What a frame draws: "-" nothing, "S" the still map, "M" the moving casters over its
// copy, "W" the whole map at once.
std::string drawn(const ShadowMapWork& work) {
    std::string text;
    if (work.stillMap) text += "S";
    if (work.moving) text += "M";
    if (work.whole) text += "W";
    return text.empty() ? "-" : text;
}

void nudge(GameObject& object) { object.transform->modelMatrix[3].x += 0.001f; }

struct Case {
    const char* change;
    std::function<void(Scene&, ShadowCache&)> apply;
    const char* work;  // what the frame after the change draws
};

TEST(ShadowCache, DrawsExactlyWhatTheChangeAsksFor) {
    const Case cases[] = {
        {"nothing", [](Scene&, ShadowCache&) {}, "-"},
        // A still caster's first move takes it out of the still map, which is drawn again.
        {"a caster moved", [](Scene& s, ShadowCache&) { nudge(*s.list[0]); }, "SM"},
        {"a caster turned",
         [](Scene& s, ShadowCache&) {
             auto& m = s.list[1]->transform->modelMatrix;
             m = glm::rotate(m, 0.1f, glm::vec3(0, 1, 0));
         },
         "SM"},
        {"a caster grew", [](Scene& s, ShadowCache&) { s.list[1]->transform->scale.y = 2.0f; }, "SM"},
        {"a caster changed its model", [](Scene& s, ShadowCache&) { s.list[0]->model = kModelB; }, "SM"},
        {"an object without a model moved", [](Scene& s, ShadowCache&) { nudge(*s.list[2]); }, "-"},
        {"an object got a model", [](Scene& s, ShadowCache&) { s.list[2]->model = kModelA; }, "M"},
        // Every depth changes: nothing can be copied.
        {"the light moved", [](Scene& s, ShadowCache&) { s.light.x += 0.5f; }, "W"},
        // The still map never showed it.
        {"an object was added",
         [](Scene& s, ShadowCache&) {
             s.owned.push_back(std::make_unique<GameObject>());
             s.owned.back()->transform = new Transform();
             s.owned.back()->model = kModelA;
             s.list.push_back(s.owned.back().get());
         },
         "M"},
        {"an object without a model was added",
         [](Scene& s, ShadowCache&) {
             s.owned.push_back(std::make_unique<GameObject>());
             s.list.push_back(s.owned.back().get());
         },
         "-"},
        {"a still caster was removed", [](Scene& s, ShadowCache&) { s.list.erase(s.list.begin()); }, "SM"},
        {"the list was reordered", [](Scene& s, ShadowCache&) { std::swap(s.list[0], s.list[1]); }, "-"},
        {"a redraw was forced", [](Scene&, ShadowCache& c) { c.invalidate(); }, "SM"},
        {"the whole map was asked for", [](Scene&, ShadowCache& c) { c.drawWholeNextFrame(); }, "W"},
        {"the moving casters were asked for", [](Scene&, ShadowCache& c) { c.redrawMovingNextFrame(); }, "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Scene scene;
        ShadowCache cache;
        EXPECT_EQ(drawn(cache.plan(scene.light, scene.list)), "SM") << "the first frame draws the map";
        EXPECT_EQ(drawn(cache.plan(scene.light, scene.list)), "-") << "a still frame reuses it";
        c.apply(scene, cache);
        EXPECT_EQ(drawn(cache.plan(scene.light, scene.list)), c.work);
        EXPECT_EQ(drawn(cache.plan(scene.light, scene.list)), "-") << "the change is remembered";
    }
}

// A spinning goal among still walls: after its first move only it is drawn, frame after
// frame, until the light moves; a wall that starts moving joins it after one more still map.
TEST(ShadowCache, CastersThatKeepMovingAreDrawnAloneOverTheStillMap) {
    Scene scene;
    ShadowCache cache;
    GameObject& goal = *scene.list[0];
    GameObject& wall = *scene.list[1];
    cache.plan(scene.light, scene.list);
    std::string frames;
    const auto frame = [&](std::function<void()> change) {
        change();
        const ShadowMapWork work = cache.plan(scene.light, scene.list);
        frames += drawn(work) + (cache.moving(0) ? "g" : "") + (cache.moving(1) ? "w" : "") + " ";
    };
    frame([&] { nudge(goal); });
    frame([&] { nudge(goal); });
    frame([&] { nudge(goal); });
    frame([] {});
    frame([&] { nudge(goal), nudge(wall); });
    frame([&] { nudge(goal), nudge(wall); });
    // The light moves: the wall, which stopped, is a still caster again; the goal, which
    // goes on spinning, leaves the still map once more. Forgotten maps do the same.
    frame([&] { scene.light.y += 1.0f; });
    frame([&] { nudge(goal); });
    frame([] {});
    frame([&] { nudge(goal), nudge(wall); });
    frame([&] { cache.invalidate(); });
    frame([&] { nudge(goal); });
    EXPECT_EQ(frames, "SMg Mg Mg -g SMgw Mgw W SMg -g SMgw SM SMg ");
}

// A frame forced to draw the whole map (the benchmark, the tests that compare the two ways)
// leaves the still map as it was. When a still caster starts moving, or goes, in such a
// frame, that still map still shows it where it stood: the next frame put together from
// it must draw it again, or the old pose would cast a second shadow.
TEST(ShadowCache, AStillMapThatAWholeFrameOutdatedIsDrawnAgain) {
    const Case cases[] = {
        {"a still caster started moving", [](Scene& s, ShadowCache&) { nudge(*s.list[1]); }, "SM"},
        {"a still caster was removed", [](Scene& s, ShadowCache&) { s.list.erase(s.list.begin() + 1); }, "SM"},
        {"nothing of the still map changed", [](Scene&, ShadowCache&) {}, "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Scene scene;
        ShadowCache cache;
        GameObject& goal = *scene.list[0];
        cache.plan(scene.light, scene.list);
        nudge(goal);
        EXPECT_EQ(drawn(cache.plan(scene.light, scene.list)), "SM") << "the goal leaves the still map";
        cache.drawWholeNextFrame();
        nudge(goal);
        c.apply(scene, cache);
        EXPECT_EQ(drawn(cache.plan(scene.light, scene.list)), "W");
        nudge(goal);
        EXPECT_EQ(drawn(cache.plan(scene.light, scene.list)), c.work) << "the next frame put together";
    }
}

TEST(ShadowCache, RefreshesTheScaledModelMatrixItCompares) {
    Scene scene;
    ShadowCache cache;
    scene.list[0]->transform->scale = glm::vec3(2.0f);
    cache.plan(scene.light, scene.list);
    EXPECT_EQ(scene.list[0]->transform->scaledModelMatrix[0][0], 2.0f);
}

}  // namespace
