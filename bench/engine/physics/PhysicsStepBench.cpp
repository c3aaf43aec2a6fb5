#include "support/AllocationCounter.h"

#include "engine/assets/AssetRoot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

// Drives its body round the centre in its own lane at 15 units per second with forces every physics
// tick, as the car controllers do, and turns it with a torque.
class Driver : public engine::Component {
public:
    std::string_view TypeName() const override { return "Driver"; }
    void Awake() override { m_body = GetComponent<engine::Rigidbody>(); }
    void FixedUpdate() override {
        engine::Rigidbody& body = *m_body;
        const Vector3 at = body.Position();
        const float distance = std::max(std::hypot(at.x, at.z), 1.0f);
        const Vector3 outwards = Vector3(at.x, 0.0f, at.z) / distance;
        const Vector3 wanted = Vector3(-outwards.z, 0.0f, outwards.x) * 15.0f + outwards * (Lane - distance);
        const Vector3 velocity = body.Velocity();
        body.AddForce((wanted - Vector3(velocity.x, 0.0f, velocity.z)) * 2.0f,
                      engine::ForceMode::Acceleration);
        body.AddTorque({0.0f, Turn, 0.0f});
    }
    float Lane = 0.0f; // units from the centre
    float Turn = 0.0f;

private:
    engine::Rigidbody* m_body = nullptr;
};

// 40 cars (a ball and a body each) driving in four lanes among 300 static colliders: 100 floor tiles and
// 200 obstacles between the lanes. The game's car body rides above its ball; `bodiesOnFloor` drops the
// bodies onto the floor instead, the heavier case of all 80 bodies touching the ground.
class DrivingScene {
public:
    explicit DrivingScene(bool bodiesOnFloor) : m_bodiesOnFloor(bodiesOnFloor) {
        engine::Log::SetConsoleEnabled(false);
        engine::AssetRoot::Set(engine::AssetRoot::FindDefault("/proc/self/exe"));
        m_world = std::make_unique<engine::World>();
        for (int i = 0; i < 100; ++i) {
            AddStatic({-45.0f + 10.0f * static_cast<float>(i % 10), -0.5f,
                       -45.0f + 10.0f * static_cast<float>(i / 10)},
                      {10.0f, 1.0f, 10.0f});
        }
        const float obstacleRings[] = {8.0f, 16.0f, 24.0f, 32.0f, 40.0f};
        for (int i = 0; i < 200; ++i) {
            const float angle = static_cast<float>(i / 5) * (2.0f * kPi / 40.0f);
            const float radius = obstacleRings[i % 5];
            AddStatic({radius * std::cos(angle), 1.0f, radius * std::sin(angle)}, {1.0f, 2.0f, 1.0f});
        }
        for (int i = 0; i < 40; ++i) {
            const float lane = 12.0f + 8.0f * static_cast<float>(i % 4);
            const float angle = static_cast<float>(i / 4) * (2.0f * kPi / 10.0f);
            // A body on the floor drives a little ahead of its ball; one above rides over it.
            const float bodyAngle = angle + (m_bodiesOnFloor ? 0.25f : 0.0f);
            AddCar({lane * std::cos(angle), 0.5f, lane * std::sin(angle)},
                   {lane * std::cos(bodyAngle), m_bodiesOnFloor ? 0.4f : 1.6f, lane * std::sin(bodyAngle)},
                   lane, static_cast<float>(i % 5) - 2.0f);
        }
    }
    ~DrivingScene() { engine::Log::SetConsoleEnabled(true); }

    engine::World& GetWorld() { return *m_world; }
    void SetInterpolate(bool interpolate) {
        for (engine::Rigidbody* body : m_bodies) {
            body->SetInterpolate(interpolate);
        }
    }

private:
    static constexpr float kPi = 3.14159265f;

    void AddStatic(Vector3 position, Vector3 size) {
        engine::GameObject& box = m_world->CreateGameObject("Obstacle");
        box.GetTransform().SetPosition(position);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
    }
    void AddCar(Vector3 position, Vector3 bodyPosition, float lane, float turn) {
        engine::GameObject& ball = m_world->CreateGameObject("Ball");
        ball.GetTransform().SetPosition(position);
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        m_bodies.push_back(&ball.AddComponent<engine::Rigidbody>());
        ball.AddComponent<Driver>().Lane = lane;
        engine::GameObject& body = m_world->CreateGameObject("Body");
        body.GetTransform().SetPosition(bodyPosition);
        body.AddComponent<engine::BoxCollider>().SetSize({1.5f, 0.8f, 3.0f});
        auto& rigidbody = body.AddComponent<engine::Rigidbody>();
        m_bodies.push_back(&rigidbody);
        rigidbody.SetMass(2.0f);
        rigidbody.SetUseGravity(m_bodiesOnFloor);
        rigidbody.SetConstraints(m_bodiesOnFloor ? engine::RigidbodyConstraints::None
                                                 : engine::RigidbodyConstraints::FreezePositionY);
        Driver& driver = body.AddComponent<Driver>();
        driver.Lane = lane;
        driver.Turn = turn;
    }

    bool m_bodiesOnFloor;
    std::unique_ptr<engine::World> m_world;
    std::vector<engine::Rigidbody*> m_bodies;
};

constexpr float kPhysicsTick = 0.02f; // one frame of this length runs exactly one physics tick
// Every run simulates the same 20 seconds after a 2 second start, so repetitions measure the same ticks.
constexpr int kWarmUpTicks = 100;
constexpr int kMeasuredTicks = 1000;

void BM_PhysicsTickDrivingCars(benchmark::State& state) {
    DrivingScene scene(state.range(0) != 0);
    engine::World& world = scene.GetWorld();
    for (int warm = 0; warm < kWarmUpTicks; ++warm) {
        world.Tick(kPhysicsTick);
    }
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Tick(kPhysicsTick);
    }
    const double allocations = static_cast<double>(bench::AllocationCount() - allocationsBefore);
    state.counters["allocs_per_tick"] = allocations / static_cast<double>(state.iterations());
    state.counters["bodies"] = 80;
    state.counters["static_colliders"] = 300;
}
BENCHMARK(BM_PhysicsTickDrivingCars)
    ->ArgName("bodiesOnFloor")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kMeasuredTicks)
    ->Unit(benchmark::kMicrosecond);

// A frame between two physics ticks, as slow motion has most frames: the 80 moving bodies are drawn
// between their last two steps and put back afterwards, or (interpolate 0) left at their last step.
void BM_FrameBetweenTicks(benchmark::State& state) {
    DrivingScene scene(false);
    scene.SetInterpolate(state.range(0) != 0);
    engine::World& world = scene.GetWorld();
    for (int warm = 0; warm < kWarmUpTicks; ++warm) {
        world.Tick(kPhysicsTick);
    }
    world.Tick(kPhysicsTick * 0.5f); // halfway to the next tick
    // So slow that the measured frames never reach the next tick.
    world.GetClock().TimeScale = 1e-7f;
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
    const double allocations = static_cast<double>(bench::AllocationCount() - allocationsBefore);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    state.counters["bodies"] = 80;
}
BENCHMARK(BM_FrameBetweenTicks)->ArgName("interpolate")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GroundRaycast(benchmark::State& state) {
    DrivingScene scene(false);
    scene.GetWorld().Tick(kPhysicsTick);
    engine::RaycastHit hit;
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 40.0f ? -40.0f : x + 0.37f;
        benchmark::DoNotOptimize(engine::Physics::Raycast({x, 2.0f, 3.0f}, {0, -1, 0}, 2.7f,
                                                          engine::Physics::kDefaultRaycastLayers, hit));
    }
}
BENCHMARK(BM_GroundRaycast)->Unit(benchmark::kMicrosecond);

void BM_GroundSphereCast(benchmark::State& state) {
    DrivingScene scene(false);
    scene.GetWorld().Tick(kPhysicsTick);
    engine::RaycastHit hit;
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 40.0f ? -40.0f : x + 0.37f;
        benchmark::DoNotOptimize(engine::Physics::SphereCast({x, 2.0f, 3.0f}, 0.6f, {0, -1, 0}, 2.7f,
                                                             engine::Physics::kDefaultRaycastLayers, hit));
    }
}
BENCHMARK(BM_GroundSphereCast)->Unit(benchmark::kMicrosecond);

} // namespace
