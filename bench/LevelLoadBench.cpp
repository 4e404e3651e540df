// Level load: reading (file and XML into a description), building with every
// model already in the cache, and the cold load, where each distinct model of the
// level is imported and uploaded as the first load of a run does.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <set>
#include <vector>

#include "CpuBenchWorld.h"
#include <GL/glew.h>

#include "app/levels/LevelLoader.h"
#include "render/Mesh.h"
#include "render/ModelImported.h"
#include "render/Shader.h"
#include "render/StandardShaders.h"
#include "world/GameObject.h"
#include "world/LevelReader.h"
#include "world/LevelSequence.h"
#include "world/Physics.h"

namespace {

std::string levelPath(int number) { return std::string(kLevelFolder) + kLevelFiles[number - 1]; }

// Built objects stay alive (the game never frees them) but leave the world, so
// repeated builds do not make the world ever bigger.
void removeBodies(const std::vector<GameObject*>& built) {
    btDiscreteDynamicsWorld* world = Physics::getInstance().dynamicsWorld;
    for (GameObject* object : built)
        if (object->rigidBody) world->removeRigidBody(object->rigidBody);
}

void BM_LevelRead(benchmark::State& state) {
    const std::string path = levelPath(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        LevelDescription level = readLevel(readLevelText(path), path);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_LevelRead)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_LevelBuildCached(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    enterShippedLevel(number);  // world, rig and this level's models in the cache
    const std::string path = levelPath(number);
    const LevelDescription level = readLevel(readLevelText(path), path);
    for (auto _ : state) {
        std::vector<GameObject*> built;
        buildLevel(level, path, built);
        state.PauseTiming();
        removeBodies(built);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelBuildCached)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// Read, import every distinct model of the level afresh, build: what loadLevel costs
// the first time a run meets these models.
void BM_LevelLoadUncached(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    enterShippedLevel(number);
    const std::string path = levelPath(number);
    for (auto _ : state) {
        const LevelDescription level = readLevel(readLevelText(path), path);
        std::set<std::string> seen;
        for (const LevelObjectDescription& object : level.objects) {
            if (!object.wantsModel() || !seen.insert(object.modelKey()).second) continue;
            Shader* shader = findStandardShader(object.shader);
            if (!shader) continue;
            benchmark::DoNotOptimize(new ModelImported(object.modelPath().c_str(), shader));
        }
        std::vector<GameObject*> built;
        buildLevel(level, path, built);
        state.PauseTiming();
        removeBodies(built);
        state.ResumeTiming();
        state.counters["models"] = static_cast<double>(seen.size());
    }
}
BENCHMARK(BM_LevelLoadUncached)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

// The pieces of start-up, one by one: a lighting program, a model file, a texture.
void BM_BuildLightingProgram(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(new Shader("shader/normalMapVert.glsl", "shader/normalMapFrag.glsl", "NORMAL_MAP"));
        glFinish();
    }
}
BENCHMARK(BM_BuildLightingProgram)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportModel(benchmark::State& state, const char* path) {
    Shader* shader = findStandardShader("LambertPhongNormal");
    for (auto _ : state) {
        benchmark::DoNotOptimize(new ModelImported(path, shader));
        glFinish();
    }
}
BENCHMARK_CAPTURE(BM_ImportModel, ball, "models/ball/ball.obj")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ImportModel, crate, "models/crate/crate.obj")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ImportModel, tessarite, "models/tessarite/tessarite.obj")
    ->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadTexture(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(textureFromFile("crate_diffuse.png", "models/crate"));
        glFinish();
    }
}
BENCHMARK(BM_LoadTexture)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
