/*
 * Times whole world ticks with drawing included, once on a loaded scene and once on a field of
 * smoke emitters. Both benchmarks fill a world, tick it untimed so that it settles, read the
 * allocation counter and then time further ticks, so the per-frame allocations cover the measured
 * ticks alone. The renderer's statistics are read once after the loop, not summed over the run.
 */
#include "support/AllocationCounter.h"

#include "engine/assets/AssetRoot.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The CPU side of drawing the development scene: particles, trails, culling, sorting and the shadow fit,
// into the null device. What is left of a frame's budget goes to the GPU.
void BM_SandboxFrameOnNullDevice(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::AssetRoot::Set(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets");
    engine::RegisterRenderComponents();
    engine::World world;
    auto loading = world.Service<engine::SceneManager>().LoadSceneAsync("Sandbox");
    // The world keeps ticking while the load is pending. The cap of 600 frames, ten seconds of
    // engine time, keeps a load that does not finish from hanging the benchmark.
    for (int i = 0; i < 600 && !loading->IsDone(); ++i) {
        world.Tick(kFrame);
    }
    // A load that ran out of frames and one that ended in failure both stop here, so an empty
    // scene is not reported as a fast one.
    if (!loading->IsDone() || loading->Failed()) {
        state.SkipWithError("the Sandbox scene did not load");
        return;
    }
    engine::Renderer& renderer = world.Service<engine::Renderer>();
    for (int warm = 0; warm < 120; ++warm) {
        world.Tick(kFrame);
    }
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Tick(kFrame);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) /
                                         static_cast<double>(state.iterations());
    state.counters["meshes_drawn"] = renderer.Stats().MeshesDrawn;
    state.counters["meshes_culled"] = renderer.Stats().MeshesCulled;
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_SandboxFrameOnNullDevice)->Unit(benchmark::kMicrosecond);

// Simulating and drawing many live particles: the cost that grows with explosions and smoke.
void BM_ParticlesOnNullDevice(benchmark::State& state) {
    engine::World world;
    world.CreateGameObject("Camera").AddComponent<engine::Camera>();
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& object = world.CreateGameObject("Smoke");
        // Ten systems to a row, one unit apart, with each further row one unit deeper. System 23
        // stands at x = 3 - 5 = -2 and z = 20 + 2 = 22.
        object.GetTransform().SetPosition(
            {static_cast<float>(i % 10) - 5.0f, 0.0f, 20.0f + static_cast<float>(i / 10)});
        auto& system = object.AddComponent<engine::ParticleSystem>();
        system.ApplyPreset(engine::ParticlePreset::SmokeHeavy);
    }
    // Four seconds of simulation let the emitters build up live particles before anything is
    // counted.
    for (int warm = 0; warm < 240; ++warm) {
        world.Tick(kFrame);
    }
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Tick(kFrame);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) /
                                         static_cast<double>(state.iterations());
    state.counters["particles"] = world.Service<engine::Renderer>().Stats().Particles;
}
BENCHMARK(BM_ParticlesOnNullDevice)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
