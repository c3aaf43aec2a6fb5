#include "game/GameScene.h"
#include "support/AllocationCounter.h"

#include "game/core/Events.h"
#include "game/data/ResourceLoader.h"
#include "game/enemies/BaseProjectileController.h"
#include "game/enemies/HeatController.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using bench::kFrame;

constexpr int kGroundPursuers = 20;
constexpr int kProjectiles = 30;
constexpr int kTopUpEvery = 60; // frames
constexpr int kMeasuredFrames = 1200;
const char* const kPursuers[] = {"Enemies/Cruiser", "Enemies/CannonCar", "Enemies/MissileCar",
                                 "Enemies/Armoured"};

// The game scene's run with the chase at its fullest: 20 ground pursuers round the player, the helicopter
// and 30 shells and missiles in flight. The heat controller is switched off so the numbers hold; every
// second, outside the timing, wrecked pursuers and spent projectiles are replaced and the car is healed.
class Chase {
public:
    Chase() : m_scene(5) {
        engine::World& world = m_scene.GetWorld();
        if (auto* heat = world.FindObjectOfType<game::HeatController>()) {
            heat->RemoveHeat();
            heat->GetGameObject().SetActive(false);
        }
        for (const char* path :
             {"Enemies/Cruiser", "Enemies/CannonCar", "Enemies/MissileCar", "Enemies/Armoured",
              "Enemies/Helicopter", "Projectiles/Shell", "Projectiles/Missile"}) {
            game::ResourceLoader::Load(path, nullptr);
        }
        for (int frame = 0; frame < 5; ++frame) {
            world.Tick(kFrame);
        }
        TopUp();
        for (int frame = 0; frame < 120; ++frame) {
            Tick();
        }
    }

    // One frame, with the top-up between frames when due; true when the frame was a top-up's.
    void Tick() {
        m_scene.GetWorld().Tick(kFrame);
        if (++m_frames % kTopUpEvery == 0) {
            TopUp();
        }
    }
    bool TopUpDue() const { return (m_frames + 1) % kTopUpEvery == 0; }
    engine::World& GetWorld() { return m_scene.GetWorld(); }
    int Alive(std::vector<engine::Ref<engine::GameObject>>& list) {
        std::erase_if(list,
                      [](const engine::Ref<engine::GameObject>& o) { return !o || !o->ActiveInHierarchy(); });
        return static_cast<int>(list.size());
    }
    int GroundPursuers() { return Alive(m_ground); }
    int Projectiles() { return Alive(m_shots); }

private:
    void TopUp() {
        engine::Transform* player = game::Events::GetPlayerTransform();
        if (!player) {
            return;
        }
        game::Events::IncreaseHealth(100.0f);
        game::Events::IncreaseArmour(100.0f);
        const engine::Vector3 at = player->Position();
        const engine::Quaternion heading = player->Rotation();
        for (int i = Alive(m_ground); i < kGroundPursuers; ++i, ++m_spawned) {
            // Behind and beside the car in a fan, 30 to 120 units back.
            const float side = static_cast<float>(m_spawned % 5 - 2) * 8.0f;
            const float back = 30.0f + static_cast<float>(m_spawned % 4) * 30.0f;
            m_ground.emplace_back(Spawn(kPursuers[m_spawned % 4],
                                        at + heading * engine::Vector3{side, 0.5f, -back}, heading,
                                        player->Parent()));
        }
        if (!m_heli) {
            m_heli = Spawn("Enemies/Helicopter", at + heading * engine::Vector3{0.0f, 10.0f, -60.0f}, heading,
                           player->Parent());
        }
        for (int i = Alive(m_shots); i < kProjectiles; ++i, ++m_fired) {
            // Shells fly off to the sides and up, missiles are launched far behind and home in.
            const bool missile = m_fired % 3 == 0;
            const float angle = static_cast<float>(m_fired) * 0.7f;
            const engine::Vector3 from =
                at + engine::Vector3{std::cos(angle) * 150.0f, 4.0f, std::sin(angle) * 150.0f};
            const engine::Vector3 aim =
                missile ? at - from
                        : engine::Vector3{std::cos(angle) * 20.0f, 10.0f, std::sin(angle) * 20.0f};
            engine::GameObject* shot = Spawn(missile ? "Projectiles/Missile" : "Projectiles/Shell", from,
                                             engine::LookRotation(aim), nullptr);
            if (auto* projectile = shot ? shot->GetComponent<game::BaseProjectileController>() : nullptr) {
                projectile->SetTarget(aim, nullptr);
                m_shots.emplace_back(shot);
            }
        }
    }

    static engine::GameObject* Spawn(const char* path, engine::Vector3 at, engine::Quaternion rotation,
                                     engine::Transform* parent) {
        const game::TemplatePtr asset = game::ResourceLoader::GetResource(path);
        return asset ? engine::Instantiate(*asset, parent, at, rotation) : nullptr;
    }

    bench::GameScene m_scene;
    std::vector<engine::Ref<engine::GameObject>> m_ground;
    std::vector<engine::Ref<engine::GameObject>> m_shots;
    engine::Ref<engine::GameObject> m_heli;
    int m_frames = 0;
    int m_spawned = 0;
    int m_fired = 0;
};

// Out of line so that a profiler can take the measured frames alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] void MeasuredFrame(Chase& chase) {
    chase.Tick();
}

// A frame of the chase. The top-ups happen outside the timing and their allocations are not counted;
// what is counted is every other frame's, the helicopter's tracers and the pursuers' shots included.
// Argument 1 builds the views for the screen as a window does; 0 skips them as a headless run does.
void BM_ChaseFrame(benchmark::State& state) {
    Chase chase;
    chase.GetWorld().Service<engine::Renderer>().SetScreenViewsBuilt(state.range(0) != 0);
    std::uint64_t allocations = 0;
    double pursuers = 0.0;
    double projectiles = 0.0;
    for (auto _ : state) {
        if (chase.TopUpDue()) {
            state.PauseTiming();
            chase.Tick();
            state.ResumeTiming();
            continue;
        }
        const std::uint64_t before = bench::AllocationCount();
        MeasuredFrame(chase);
        allocations += bench::AllocationCount() - before;
        state.PauseTiming();
        pursuers += chase.GroundPursuers();
        projectiles += chase.Projectiles();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["ground_pursuers"] = pursuers / frames;
    state.counters["projectiles"] = projectiles / frames;
}
BENCHMARK(BM_ChaseFrame)
    ->ArgName("views")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

} // namespace
