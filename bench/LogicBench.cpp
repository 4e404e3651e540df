// Per-frame logic on each shipped level and on generated levels: the behaviour
// updates, and Physics::update with its contact dispatch. Each benchmark runs the
// whole frame logic so the world keeps moving, and times only its own part.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "CpuBenchWorld.h"
#include "world/GameObject.h"

namespace {

void reportAllocations(benchmark::State& state, uint64_t allocations) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    state.counters["objects"] = static_cast<double>(objects.size());
}

template <void (*Timed)(), void (*Untimed)()>
void runTimed(benchmark::State& state) {
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = heapAllocationCount();
        Timed();
        allocations += heapAllocationCount() - before;
        state.PauseTiming();
        Untimed();
        state.ResumeTiming();
    }
    reportAllocations(state, allocations);
}

void BM_PhysicsUpdate(benchmark::State& state) {
    enterShippedLevel(static_cast<int>(state.range(0)));
    runTimed<runPhysicsStep, runBehaviours>(state);
}
BENCHMARK(BM_PhysicsUpdate)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_BehaviourUpdates(benchmark::State& state) {
    enterShippedLevel(static_cast<int>(state.range(0)));
    runTimed<runBehaviours, runPhysicsStep>(state);
}
BENCHMARK(BM_BehaviourUpdates)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// Scaling: cost against the number of objects (a quarter of them falling bodies).
void BM_PhysicsUpdateGenerated(benchmark::State& state) {
    enterGeneratedLevel(static_cast<int>(state.range(0)), 1);
    runTimed<runPhysicsStep, runBehaviours>(state);
}
BENCHMARK(BM_PhysicsUpdateGenerated)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BehaviourUpdatesGenerated(benchmark::State& state) {
    enterGeneratedLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    runTimed<runBehaviours, runPhysicsStep>(state);
}
BENCHMARK(BM_BehaviourUpdatesGenerated)
    ->Args({10, 1})->Args({100, 8})->Args({1000, 32})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
