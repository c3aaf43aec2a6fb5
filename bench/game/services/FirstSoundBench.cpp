#include "game/GameModule.h"
#include "game/data/ResourceLoader.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kEffect = "Effects/Explosion"; // a bang played on awake

// The template as the game gets it (argument 1: through the resource loader, which makes its sounds as
// it arrives) or read straight from the asset database (argument 0: its sound is made when the first copy
// wakes up, in the frame it plays).
game::AssetPtr LoadEffect(engine::World& world, bool throughResourceLoader) {
    if (!throughResourceLoader) {
        std::string error;
        game::AssetPtr asset = engine::Assets::LoadNow(kEffect, error);
        if (!asset) {
            throw std::runtime_error(error);
        }
        return asset;
    }
    game::AssetPtr asset;
    game::ResourceLoader::Load(kEffect, [&asset](game::AssetPtr loaded) { asset = std::move(loaded); });
    for (int frame = 0; !asset && frame < 10; ++frame) {
        world.Tick(kFrame);
    }
    if (!asset) {
        throw std::runtime_error(std::string("no ") + kEffect);
    }
    return asset;
}

// The frame in which the first copy of an effect with a sound is made and plays, in a fresh world each
// time, so every iteration is a first play.
void BM_FirstPlayOfAnEffectsSound(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::AssetRoot::Set(engine::AssetRoot::FindDefault("/proc/self/exe"));
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    for (auto _ : state) {
        state.PauseTiming();
        game::ResourceLoader::ClearPool();
        auto world = std::make_unique<engine::World>();
        const game::AssetPtr effect = LoadEffect(*world, state.range(0) != 0);
        state.ResumeTiming();
        engine::Instantiate(*effect, nullptr, {0.0f, 0.0f, 0.0f}, engine::kIdentityRotation);
        world->Tick(kFrame);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    game::ResourceLoader::ClearPool();
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FirstPlayOfAnEffectsSound)
    ->ArgName("loader")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
