/*
 * Times one world tick while every created object carries a component that moves it each frame.
 * Ten untimed ticks come first and the allocation counter is read only after them, so set-up and
 * first-frame costs stay out of the average, which is the counter's growth divided by the measured
 * iterations.
 */
#include "support/AllocationCounter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

// A typical per-frame behaviour: reads the clock and moves its object.
class Drifter : public engine::Component {
public:
    std::string_view TypeName() const override { return "Drifter"; }
    void Update() override {
        engine::Transform& transform = GetTransform();
        // Adding the frame's delta to z gives one unit per second whatever the frame length; a
        // 1/60 s frame adds about 0.0167.
        transform.SetLocalPosition(transform.LocalPosition() +
                                   engine::Vector3(0.0f, 0.0f, engine::Time::DeltaTime()));
    }
};

void BM_FrameOfObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        world.CreateGameObject("Object").AddComponent<Drifter>();
    }
    for (int warm = 0; warm < 10; ++warm) {
        world.Tick(1.0f / 60.0f);
    }
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
    const double allocations = static_cast<double>(bench::AllocationCount() - allocationsBefore);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_FrameOfObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
