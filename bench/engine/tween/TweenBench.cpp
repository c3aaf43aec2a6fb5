/*
 * Measures two separate costs of tweens: updating many that run for ever, and creating short ones
 * that finish at once. The frame benchmarks start all their tweens before the timing, so the
 * measured loop does nothing but tick the world. The creation benchmark repeats a mixed batch that
 * is played out before the next begins, so slots can be reused. All of them take an allocation
 * count after warming up and pass it to one helper, which turns the difference into an average.
 */
#include "support/AllocationCounter.h"

#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/ObjectTween.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using engine::Tweens;

// `before` must be read after the warm-up and this called once the timed loop has ended.
// `perIteration` is how many units one iteration handles: 1 for a frame, or the number of tweens
// in a batch.
void ReportAllocations(benchmark::State& state, std::uint64_t before, double perIteration, const char* name) {
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters[name] = allocations / (static_cast<double>(state.iterations()) * perIteration);
}

// Endless yoyo tweens of plain values: the frame's cost is the tween update.
void BM_FrameOfValueTweens(benchmark::State& state) {
    engine::World world;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The tween's callbacks keep this address, so the vector is sized up front and must not
        // grow while the world ticks.
        float* value = &values[i];
        // Durations run from 1.0 to 1.6 seconds in seven steps, so the tweens do not all turn
        // round on the same frame; tween 10 takes 1.3 seconds. Endless loops keep the number of
        // live tweens constant however many iterations are run.
        Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                   1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    }
    for (int warm = 0; warm < 10; ++warm) {
        world.Tick(kFrame);
    }
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        world.Tick(kFrame);
    }
    ReportAllocations(state, before, 1.0, "allocs_per_frame");
    benchmark::DoNotOptimize(values.data());
    state.counters["tweens"] = static_cast<double>(count);
}

// The same with local moves of objects, which adds the transforms' own bookkeeping.
void BM_FrameOfMoveTweens(benchmark::State& state) {
    engine::World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform& transform = world.CreateGameObject("Mover").GetTransform();
        Tweens::LocalMove(transform, {1.0f, 2.0f, 3.0f}, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    }
    for (int warm = 0; warm < 10; ++warm) {
        world.Tick(kFrame);
    }
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        world.Tick(kFrame);
    }
    ReportAllocations(state, before, 1.0, "allocs_per_frame");
    state.counters["tweens"] = static_cast<double>(count);
}

class Dial : public engine::Component {
public:
    std::string_view TypeName() const override { return "Dial"; }
    float Reading = 0.0f;
};

// Each iteration creates a batch of the kinds the game makes (value tweens with callbacks or a designer
// curve, sequences with a callback, delayed calls, shakes, values of an object) and plays them out; the pool
// is warm after the first batch.
void BM_CreateFromWarmPool(benchmark::State& state) {
    constexpr int kGroups = 200;
    constexpr int kTweensPerGroup = 7;
    engine::World world;
    Dial& dial = world.CreateGameObject("Dial").AddComponent<Dial>();
    engine::Vector3 shaken{1.0f};
    float value = 0.0f;
    int completions = 0;
    const engine::AnimationCurve lift(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    auto makeBatch = [&] {
        for (int i = 0; i < kGroups; ++i) {
            // Every duration in the batch is 0, so no frames are spent waiting for a tween to
            // play. The tweens share a few locals captured by reference; the values they leave
            // there do not matter, only the work of getting there.
            Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.0f)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([&completions] { ++completions; });
            Tweens::NewSequence()
                .Join(Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 2.0f, 0.0f)
                          .SetEase(lift))
                .Join(Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 3.0f, 0.0f))
                .AppendCallback([&completions] { ++completions; });
            Tweens::DelayedCall(
                0.0f, [&completions] { ++completions; }, engine::UpdateClock::Real);
            Tweens::Shake([&shaken] { return shaken; }, [&shaken](engine::Vector3 v) { shaken = v; }, 0.0f,
                          0.5f);
            // These callbacks receive the object as an argument and capture nothing, unlike the
            // ones above that carry references.
            engine::TweenObject(
                dial, [](const Dial& d) { return d.Reading; }, [](Dial& d, float v) { d.Reading = v; }, 1.0f,
                0.0f);
        }
        world.Tick(kFrame); // they complete
        world.Tick(kFrame); // and their slots are freed
    };
    // This batch has to run before the count is taken, or the pool's first growth would be charged
    // to the measured batches.
    makeBatch();
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        makeBatch();
    }
    // A group makes seven tweens: the plain one, the sequence, its two joined ones, the delayed
    // call, the shake and the object's value. With 200 groups the allocations are divided by 1400
    // per iteration.
    ReportAllocations(state, before, kGroups * kTweensPerGroup, "allocs_per_tween");
    benchmark::DoNotOptimize(completions);
    state.counters["tweens_per_batch"] = kGroups * kTweensPerGroup;
}

// The run with 0 tweens gives the cost of a bare tick, to be subtracted from the others when
// working out the cost per tween.
BENCHMARK(BM_FrameOfValueTweens)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfMoveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateFromWarmPool)->Unit(benchmark::kMicrosecond);

} // namespace
