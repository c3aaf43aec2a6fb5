#include "game/GameScene.h"

#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

using bench::GameScene;
using bench::kFrame;

constexpr int kMeasuredFrames = 1200;

// One frame of a run in the game scene (the drive, its physics, the patches' triggers, the view built
// for the renderer) with this many patches placed. The cost should not depend on the count.
void BM_GameSceneFrame(benchmark::State& state) {
    GameScene scene(static_cast<int>(state.range(0)));
    engine::World& world = scene.GetWorld();
    for (auto _ : state) {
        world.Tick(kFrame);
    }
    state.counters["patches"] = scene.Patches();
}
BENCHMARK(BM_GameSceneFrame)->Arg(5)->Arg(200)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

} // namespace
