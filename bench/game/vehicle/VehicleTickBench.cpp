/*
 * Times 40 AI cars chasing a moving target, once for the physics tick alone and once for the whole
 * frame around it. ChaseScene builds everything in code: floor and obstacles, then the hare, then
 * the pursuers, which need the hare's transform as their target. Both benchmarks warm the scene
 * up, note the allocation count, run their timed loop and pass the earlier count to Report, which
 * turns the difference into a figure per iteration.
 */
#include "support/AllocationCounter.h"

#include "game/vehicle/AiSkidMarks.h"
#include "game/vehicle/ArcadeAiVehicleController.h"
#include "game/vehicle/VehicleBall.h"

#include "engine/assets/AssetRoot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

using engine::Vector3;

constexpr float kPi = 3.14159265f;

// Moves round the centre so that the pursuers keep turning after it.
class Hare : public engine::Component {
public:
    std::string_view TypeName() const override { return "Hare"; }
    void FixedUpdate() override {
        // At radius 30 this is 0.3 units a physics tick, or 15 units a second with ticks of 0.02
        // s. That is below the cars' MaxSpeed of 28, so they can catch up. A full circle takes
        // about 628 ticks.
        m_angle += 0.01f;
        GetTransform().SetPosition({30.0f * std::cos(m_angle), 0.5f, 30.0f * std::sin(m_angle)});
    }

private:
    float m_angle = 0.0f;
};

// 40 pursuers (a ball and a car body each, with their skid marks) chasing one target among 300 static
// colliders: 100 floor tiles and 200 obstacles in rings.
class ChaseScene {
public:
    ChaseScene() {
        engine::Log::SetConsoleEnabled(false);
        engine::AssetRoot::Set(engine::AssetRoot::FindDefault("/proc/self/exe"));
        m_world = std::make_unique<engine::World>();
        for (int i = 0; i < 100; ++i) {
            // Ten by ten tiles of 20 units, centred from -90 to 90, cover -100 to 100 both ways.
            // Tile 37 is column 7, row 3: x 50, z -30. A centre at -0.5 with height 1 puts the top
            // surface at y 0.
            AddStatic({-90.0f + 20.0f * static_cast<float>(i % 10), -0.5f,
                       -90.0f + 20.0f * static_cast<float>(i / 10)},
                      {20.0f, 1.0f, 20.0f});
        }
        for (int i = 0; i < 200; ++i) {
            // Seven turns over 200 obstacles make steps of 12.6 degrees, and since 7 and 200 share
            // no factor, no two get the same angle. The radii cycle through 45, 55, 65 and 75, all
            // outside the hare's circle of 30.
            const float angle = static_cast<float>(i) * (2.0f * kPi / 200.0f) * 7.0f;
            const float radius = 45.0f + 10.0f * static_cast<float>(i % 4);
            AddStatic({radius * std::cos(angle), 1.0f, radius * std::sin(angle)}, {1.0f, 2.0f, 1.0f});
        }
        engine::GameObject& hare = m_world->CreateGameObject("Hare");
        hare.AddComponent<Hare>();
        for (int i = 0; i < 40; ++i) {
            // The cars start 9 degrees apart at radii 12 to 28, inside the hare's circle. Car 7
            // gets 63 degrees and radius 20.
            const float angle = static_cast<float>(i) * (2.0f * kPi / 40.0f);
            const float radius = 12.0f + 4.0f * static_cast<float>(i % 5);
            AddPursuer({radius * std::cos(angle), 0.0f, radius * std::sin(angle)}, hare.GetTransform());
        }
    }
    ~ChaseScene() {
        // The world is torn down while the console is still silenced, so its log messages stay out
        // of the benchmark output.
        m_world.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    engine::World& GetWorld() { return *m_world; }

private:
    void AddStatic(Vector3 position, Vector3 size) {
        engine::GameObject& box = m_world->CreateGameObject("Obstacle");
        box.GetTransform().SetPosition(position);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
    }

    engine::Transform& Part(engine::GameObject& parent, const char* name) {
        return m_world->CreateGameObject(name, &parent.GetTransform()).GetTransform();
    }

    void AddPursuer(Vector3 at, engine::Transform& target) {
        engine::GameObject& root = m_world->CreateGameObject("Pursuer");
        // The car stays inactive until its parts are added and connected; the last line switches
        // it on. Activating it earlier would let components run with references still unset.
        root.SetActive(false);
        root.GetTransform().SetPosition(at + Vector3(0.0f, 0.5f, 0.0f));
        engine::GameObject& bodyObject = m_world->CreateGameObject("Body", &root.GetTransform());
        auto& body = bodyObject.AddComponent<engine::Rigidbody>();
        body.SetMass(10.0f);
        body.SetAngularDrag(5.0f);
        // The body has neither gravity nor a collider here. The ball carries the car's only
        // collider, and its radius of 0.5 matches the height the root is raised by, so it starts
        // resting on the floor.
        body.SetUseGravity(false);
        engine::GameObject& ballObject = m_world->CreateGameObject("Ball", &root.GetTransform());
        auto& ball = ballObject.AddComponent<engine::Rigidbody>();
        ball.SetMass(10.0f);
        ballObject.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        ballObject.AddComponent<game::VehicleBall>().Body = &body;

        auto& car = bodyObject.AddComponent<game::ArcadeAiVehicleController>();
        car.rb = &ball;
        car.carBody = &body;
        car.target = &target;
        car.BodyMesh = &Part(bodyObject, "Mesh");
        // The list holds pointers to the two wheel containers because the slots must be filled in
        // place; listing the containers themselves would fill copies.
        for (auto* wheels : {&car.FrontWheels, &car.RearWheels}) {
            for (auto& wheel : *wheels) {
                wheel = &Part(bodyObject, "Wheel");
                m_world->CreateGameObject("Spin", wheel.Get());
            }
        }
        car.engineSound = &m_world->CreateGameObject("Engine", &bodyObject.GetTransform())
                               .AddComponent<engine::AudioSource>();
        car.SkidSound = &m_world->CreateGameObject("Skid", &bodyObject.GetTransform())
                             .AddComponent<engine::AudioSource>();
        // AddStatic puts its boxes on no layer of their own, so the mask names Default.
        car.drivableSurface = engine::Layers::Mask({"Default"});
        car.MaxSpeed = 28.0f;
        car.accelaration = 26.0f;
        // Over inputs from 0 to 1, friction falls from 0.12 to 0.02 while turning rises from 0.4
        // to 1.
        car.frictionCurve = engine::AnimationCurve::Linear(0.0f, 0.12f, 1.0f, 0.02f);
        car.turnCurve = engine::AnimationCurve::Linear(0.0f, 0.4f, 1.0f, 1.0f);

        engine::GameObject& skid = m_world->CreateGameObject("Skid", &bodyObject.GetTransform());
        skid.AddComponent<engine::TrailRenderer>();
        skid.AddComponent<engine::ParticleSystem>().PlayOnAwake = false;
        skid.AddComponent<game::AiSkidMarks>().AicarController = &car;
        root.SetActive(true);
    }

    std::unique_ptr<engine::World> m_world;
};

constexpr float kPhysicsTick = 0.02f; // a frame of this length runs exactly one physics tick
// Two seconds of chasing, in which the hare covers about one radian.
constexpr int kWarmUpTicks = 100;
constexpr int kMeasuredTicks = 1000;

void Report(benchmark::State& state, std::uint64_t allocationsBefore) {
    // The count is read before the counters are filled in, since adding entries to them may itself
    // allocate.
    const double allocations = static_cast<double>(bench::AllocationCount() - allocationsBefore);
    state.counters["allocs_per_tick"] = allocations / static_cast<double>(state.iterations());
    // This and the next figure are written by hand and must follow the loops in the ChaseScene
    // constructor: 40 pursuers, and 100 tiles plus 200 obstacles.
    state.counters["vehicles"] = 40;
    state.counters["static_colliders"] = 300;
}

// One physics tick: every controller's physics-tick work (ground checks, friction, torque, drive,
// alignment, skid marks), the step with its contacts and the bodies following their balls. Each
// iteration times a frame holding the tick and takes off a frame without one, which leaves out the frame
// work (steering decisions, wheels, lean, engine pitch) that both frames share.
void BM_PursuersPhysicsTick(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ChaseScene scene;
    engine::World& world = scene.GetWorld();
    for (int warm = 0; warm < kWarmUpTicks; ++warm) {
        world.Tick(kPhysicsTick);
    }
    // Taken after the warm-up, so allocations from building the scene and from its first ticks are
    // left out.
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        const auto start = Clock::now();
        world.Tick(kPhysicsTick);
        const auto ticked = Clock::now();
        // A frame of zero length adds no simulated time, so no physics tick falls due and the
        // chase does not advance. Its allocations still count towards allocs_per_tick, which here
        // covers both frames of an iteration.
        world.Tick(0.0f);
        const auto framed = Clock::now();
        // If the frame with the tick takes 900 microseconds and the empty one 300, the iteration
        // is reported as 600.
        state.SetIterationTime(std::chrono::duration<double>((ticked - start) - (framed - ticked)).count());
    }
    Report(state, allocationsBefore);
}
// UseManualTime makes the library use the time set in the loop instead of its own clock. The fixed
// iteration count makes every run cover the same stretch of the chase.
BENCHMARK(BM_PursuersPhysicsTick)->Iterations(kMeasuredTicks)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole frame around the tick, frame work included.
void BM_PursuersFrameWithPhysicsTick(benchmark::State& state) {
    ChaseScene scene;
    engine::World& world = scene.GetWorld();
    for (int warm = 0; warm < kWarmUpTicks; ++warm) {
        world.Tick(kPhysicsTick);
    }
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Tick(kPhysicsTick);
    }
    Report(state, allocationsBefore);
}
// Timed by the library's own clock. Warm-up and iteration count match the benchmark above, so both
// measure the same 1000 ticks of the chase.
BENCHMARK(BM_PursuersFrameWithPhysicsTick)->Iterations(kMeasuredTicks)->Unit(benchmark::kMicrosecond);

} // namespace
