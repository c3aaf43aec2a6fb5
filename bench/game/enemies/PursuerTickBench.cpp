#include "support/AllocationCounter.h"

#include "game/GameModule.h"
#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/ResourceLoader.h"
#include "game/data/WeaponsConfig.h"
#include "game/enemies/EnemyEffectsController.h"
#include "game/vehicle/ArcadeAiVehicleController.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

constexpr std::array<const char*, 4> kPursuers = {"Enemies/Cruiser", "Enemies/CannonCar",
                                                  "Enemies/MissileCar", "Enemies/Armoured"};
constexpr int kLanes = 8;

// Weaves down its own lane, a little slower than the pursuers, so that the one behind it keeps catching
// up, overshooting, turning back and sliding.
class Hare : public engine::Component {
public:
    float Lane = 0.0f; // x of the lane's middle
    float Phase = 0.0f;

    std::string_view TypeName() const override { return "Hare"; }
    void FixedUpdate() override {
        m_time += 0.02f;
        GetTransform().SetPosition(
            {Lane + 12.0f * std::sin(0.8f * m_time + Phase), 0.5f, -900.0f + 22.0f * m_time});
    }

private:
    float m_time = 0.0f;
};

// Eight shipped pursuers (two of each) on eight lanes 200 units apart (a pursuer swings wide when it
// overshoots), each chasing a hare down its own lane, with the whole pursuer at work: driving and steering,
// skid marks and dust, the siren and its lights, the weapon mounts aiming at a player who stays out of range,
// so the scene stays the same from tick to tick: nobody crashes and nothing is fired.
class PursuerScene {
public:
    PursuerScene() {
        engine::Log::SetConsoleEnabled(false);
        setenv("ALSOFT_DRIVERS", "null", 0);
        engine::AssetRoot::Set(engine::AssetRoot::FindDefault("/proc/self/exe"));
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        game::Configs::Clear();
        game::ResourceLoader::ClearPool();
        m_world = std::make_unique<engine::World>();
        LoadWeapons();
        engine::GameObject& floor = m_world->CreateGameObject("Floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().SetSize({2000.0f, 1.0f, 2000.0f});
        m_player = &m_world->CreateGameObject("Player").GetTransform();
        m_player->SetPosition({0.0f, 0.5f, 2000.0f});
        game::Events::OnGetPlayerTransform.Subscribe({this, &PursuerScene::Player});
        for (int lane = 0; lane < kLanes; ++lane) {
            AddPursuer(lane);
        }
        m_world->Tick(0.0f);
        for (size_t i = 0; i < m_drivers.size(); ++i) {
            m_drivers[i]->target = m_hares[i];
        }
    }
    ~PursuerScene() {
        game::Events::OnGetPlayerTransform.Unsubscribe({this, &PursuerScene::Player});
        m_world.reset();
        game::Configs::Clear();
        game::ResourceLoader::ClearPool();
        engine::Log::SetConsoleEnabled(true);
    }

    engine::World& GetWorld() { return *m_world; }

    // Throws when a pursuer has crashed or stopped chasing, which would measure a different scene.
    void CheckAllChasing() const {
        for (size_t lane = 0; lane < m_drivers.size(); ++lane) {
            const game::ArcadeAiVehicleController* driver = m_drivers[lane].Get();
            const auto* effects =
                driver ? driver->GetGameObject().GetComponent<game::EnemyEffectsController>() : nullptr;
            if (!effects || effects->m_isDead || !driver->target) {
                throw std::runtime_error("the pursuer on lane " + std::to_string(lane) +
                                         (effects && !effects->m_isDead ? " stopped chasing" : " crashed"));
            }
        }
    }

private:
    static void LoadWeapons() {
        std::string error;
        engine::AssetPtr asset = engine::Assets::LoadNow("WeaponsConfig", error);
        auto weapons = std::make_shared<game::WeaponsConfig>();
        std::vector<std::string> errors;
        if (!asset || !engine::ReadRecord(*asset, *weapons, errors)) {
            throw std::runtime_error("no weapons configuration: " + error);
        }
        weapons->Initialize();
        game::Configs::WeaponsConfig = weapons;
    }

    void AddPursuer(int lane) {
        const float x = -700.0f + 200.0f * static_cast<float>(lane);
        engine::GameObject& hareObject = m_world->CreateGameObject("Hare");
        Hare& hare = hareObject.AddComponent<Hare>();
        hare.Lane = x;
        hare.Phase = static_cast<float>(lane);
        hareObject.GetTransform().SetPosition({x, 0.5f, -900.0f});

        std::string error;
        engine::AssetPtr asset =
            engine::Assets::LoadNow(kPursuers[static_cast<size_t>(lane) % kPursuers.size()], error);
        if (!asset) {
            throw std::runtime_error(error);
        }
        engine::GameObject* root =
            engine::Instantiate(*asset, nullptr, {x, 0.0f, -930.0f}, engine::kIdentityRotation);
        m_drivers.emplace_back(root->GetTransform()
                                   .Find("Body")
                                   ->GetGameObject()
                                   .GetComponent<game::ArcadeAiVehicleController>());
        m_hares.push_back(&hareObject.GetTransform());
    }

    engine::Transform* Player() { return m_player; }

    std::unique_ptr<engine::World> m_world;
    engine::Transform* m_player = nullptr;
    std::vector<engine::Ref<game::ArcadeAiVehicleController>> m_drivers;
    std::vector<engine::Transform*> m_hares;
};

constexpr float kPhysicsTick = 0.02f; // a frame of this length runs exactly one physics tick
// 30 s: long enough for every skid trail, dust and smoke to have been through a whole drift, so their
// point and particle lists have reached the size they keep.
constexpr int kWarmUpTicks = 1500;
constexpr int kMeasuredTicks = 1000;

void Report(benchmark::State& state, std::uint64_t allocationsBefore) {
    const double allocations = static_cast<double>(bench::AllocationCount() - allocationsBefore);
    state.counters["allocs_per_tick"] = allocations / static_cast<double>(state.iterations());
    state.counters["pursuers"] = kLanes;
}

// A whole frame holding one physics tick, with every part of each pursuer at work.
void BM_ShippedPursuersFrame(benchmark::State& state) {
    PursuerScene scene;
    engine::World& world = scene.GetWorld();
    for (int warm = 0; warm < kWarmUpTicks; ++warm) {
        world.Tick(kPhysicsTick);
    }
    scene.CheckAllChasing();
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Tick(kPhysicsTick);
    }
    Report(state, allocationsBefore);
    scene.CheckAllChasing();
}
BENCHMARK(BM_ShippedPursuersFrame)->Iterations(kMeasuredTicks)->Unit(benchmark::kMicrosecond);

// One shipped pursuer made from its loaded template and woken (Awake, and Start in the frame after), as
// a spawner makes one; the template's index in kPursuers is the argument. Removing it is not timed.
void BM_SpawnShippedPursuer(benchmark::State& state) {
    PursuerScene scene;
    engine::World& world = scene.GetWorld();
    std::string error;
    engine::AssetPtr asset = engine::Assets::LoadNow(kPursuers[static_cast<size_t>(state.range(0))], error);
    if (!asset) {
        throw std::runtime_error(error);
    }
    for (auto _ : state) {
        engine::GameObject* pursuer =
            engine::Instantiate(*asset, nullptr, {0.0f, 0.0f, 500.0f}, engine::kIdentityRotation);
        world.Tick(0.0f);
        state.PauseTiming();
        world.DestroyImmediate(*pursuer);
        state.ResumeTiming();
    }
    state.SetLabel(kPursuers[static_cast<size_t>(state.range(0))]);
}
BENCHMARK(BM_SpawnShippedPursuer)->DenseRange(0, 3)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace
