/*
 * Measures what raising a game event costs for different numbers of handlers, and requires that
 * raising allocates nothing. Each benchmark subscribes a vector of objects to one of the static
 * events, hands a raising lambda to the shared measuring template and then removes its handlers.
 * The events outlive the benchmark function, so that last step keeps later runs from calling into
 * destroyed subscribers.
 */
#include "support/AllocationCounter.h"

#include "game/core/Events.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace game;

namespace {

struct Subscriber {
    int Kills = 0;
    void OnUpdateKillCount(int kill) { Kills += kill; }
    void OnGameStart() { ++Kills; }
    GameState GetGameState() const { return GameState::Start; }
};

// Runs `raise` once per iteration over `handlers` subscribers and reports the time per handler
// called; fails the run when a raise allocates.
template <class Raise> void MeasureRaise(benchmark::State& state, int handlers, Raise raise) {
    // Subscribing may allocate, so it has to be finished before this call; only the raises fall
    // between the two readings.
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        raise();
    }
    const std::uint64_t allocations = bench::AllocationCount() - before;
    // The flags make this elapsed time divided by handlers times iterations: a raise of 32 ns over
    // 16 handlers reads as 2 ns.
    state.counters["handler"] =
        benchmark::Counter(static_cast<double>(handlers),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/raise"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    if (allocations != 0) {
        state.SkipWithError("a raise allocated");
    }
}

void BM_HubNotification(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Handlers are bound to the elements' addresses, so the vector gets its full size here and
    // must not grow while they are subscribed.
    std::vector<Subscriber> subscribers(static_cast<size_t>(count));
    for (Subscriber& s : subscribers) {
        Events::OnUpdateKillCount.Subscribe({&s, &Subscriber::OnUpdateKillCount});
    }
    MeasureRaise(state, count, [] { Events::UpdateKillCount(1); });
    benchmark::DoNotOptimize(subscribers.front().Kills);
    for (Subscriber& s : subscribers) {
        Events::OnUpdateKillCount.Unsubscribe({&s, &Subscriber::OnUpdateKillCount});
    }
}

void BM_FlowList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Subscriber> subscribers(static_cast<size_t>(count));
    for (Subscriber& s : subscribers) {
        Events::OnGameStart += {&s, &Subscriber::OnGameStart};
    }
    MeasureRaise(state, count, [] { Events::DoFireGameStart(); });
    benchmark::DoNotOptimize(subscribers.front().Kills);
    // Assigning an empty list drops every handler at once, including any that was not added here.
    Events::OnGameStart = {};
}

void BM_HubQuery(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Subscriber> subscribers(static_cast<size_t>(count));
    for (Subscriber& s : subscribers) {
        Events::OnGetGameState.Subscribe({&s, &Subscriber::GetGameState});
    }
    MeasureRaise(state, count, [] { benchmark::DoNotOptimize(Events::GetGameState()); });
    for (Subscriber& s : subscribers) {
        Events::OnGetGameState.Unsubscribe({&s, &Subscriber::GetGameState});
    }
}

} // namespace

BENCHMARK(BM_HubNotification)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_FlowList)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_HubQuery)->Arg(1)->Arg(4)->Arg(16);
