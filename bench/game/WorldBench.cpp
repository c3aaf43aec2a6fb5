/*
 * Times three costs of a world made of patches: creating one, shifting them all to a new origin,
 * and running a frame with few or many placed. The string builders assemble one patch template as
 * JSON. PatchScene writes it to a temporary folder, makes that folder the asset root, loads the
 * template once and places copies of it through a PatchController. Each benchmark builds its own
 * PatchScene before its timed loop. Where no tick runs, the physics is brought up to date by
 * explicit SyncTransforms calls.
 */
#include "game/GameModule.h"
#include "game/world/FloatingOrigin.h"
#include "game/world/PatchController.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using engine::Vector3;

// The doubled braces are fmt's escape for literal ones. The extra text lands right after the
// MeshRenderer entry inside the components array, so it must be empty or begin with a comma.
std::string Box(const std::string& name, float x, float z, const char* extra) {
    return fmt::format(
        R"({{"name": "{}", "layer": "Default", "tag": "{}", "transform": {{"position": [{}, 1, {}],
        "scale": [3, 2, 3]}}, "components": [{{"type": "BoxCollider"}},
        {{"type": "MeshRenderer", "Mesh": "Box", "Color": "#777777"}}{}]}})",
        name, name, x, z, extra);
}

// The arguments follow the order of the placeholders in the JSON, which is why type is passed last
// although it comes second in the signature.
std::string Trigger(const char* name, const char* type, float x, float z, float sizeX, float sizeZ) {
    return fmt::format(R"({{"name": "{}", "transform": {{"position": [{}, 1, {}]}},
        "components": [{{"type": "BoxCollider", "IsTrigger": true, "Size": [{}, 2, {}]}},
                       {{"type": "EnvTrigger", "triggerType": "{}", "thisTile": ""}}]}})",
                       name, x, z, sizeX, sizeZ, type);
}

// About what a shipped patch holds: ground with its collider, 40 obstacles (some breakable), the eight
// edge and corner triggers, 10 prop spots with their anchors and 4 pickup points.
std::string PatchJson() {
    // The ground's scale of 500 equals the cell spacing in SpawnNext. It is the first child, so it
    // has no leading comma; everything appended after it brings its own.
    std::string children = R"({"name": "Ground", "transform": {"scale": [500, 4, 500]},
        "components": [{"type": "BoxCollider", "Center": [0, -0.5, 0]},
                       {"type": "MeshRenderer", "Mesh": "Plane", "Color": "#8DB360"}]})";
    for (int i = 0; i < 40; ++i) {
        // x runs from -200 to 190 in steps of 10, with even obstacles at z -60 and odd ones at z
        // 60. Those with i divisible by 4 get ItemExplosion: ten of them, all in the row at -60.
        const float x = -200.0f + 10.0f * static_cast<float>(i);
        children += ", " + Box(fmt::format("Obstacle{}", i), x, (i % 2 ? 60.0f : -60.0f),
                               i % 4 == 0 ? R"(, {"type": "ItemExplosion"})" : "");
    }
    // The edge strips are 440 long and 20 thick, centred 230 out, so they end at 220, where the 20
    // by 20 corner squares (220 to 240) begin: they meet without overlapping. The object names
    // must match the ones the patch component refers to below, where rearLeft and rearRight point
    // at BottomLeft and BottomRight.
    children +=
        ", " + Trigger("Left", "left", -230, 0, 20, 440) + ", " + Trigger("Right", "right", 230, 0, 20, 440) +
        ", " + Trigger("Front", "front", 0, 230, 440, 20) + ", " + Trigger("Rear", "rear", 0, -230, 440, 20) +
        ", " + Trigger("TopLeft", "topLeft", -230, 230, 20, 20) + ", " +
        Trigger("BottomLeft", "bottomLeft", -230, -230, 20, 20) + ", " +
        Trigger("TopRight", "topRight", 230, 230, 20, 20) + ", " +
        Trigger("BottomRight", "bottomRight", 230, -230, 20, 20);
    for (int i = 0; i < 10; ++i) {
        // The index is used twice, in the name and in the path to the anchor, so Spot3 at x -80
        // refers to its own child as Spot3/At.
        children += fmt::format(R"(, {{"name": "Spot{}", "transform": {{"position": [{}, 0, 20]}},
            "components": [{{"type": "SphereCollider", "IsTrigger": true}},
                           {{"type": "RuntimePrefabGeneration", "_sphereRadius": 30, "_prefab": ["Props/None"],
                             "_spawnPosition": "Spot{}/At"}}],
            "children": [{{"name": "At", "transform": {{"position": [5, 0, 0]}}}}]}})",
                                i, -200 + 40 * i, i);
    }
    // The patch component lists Point0 to Point3 by hand, so this count has to change together
    // with that list.
    for (int i = 0; i < 4; ++i) {
        children += fmt::format(R"(, {{"name": "Point{}", "transform": {{"position": [{}, 0.5, -20]}},
            "components": [{{"type": "PickupSpawnPoint"}}]}})",
                                i, -150 + 100 * i);
    }
    // The children go in as an argument, not as part of the format string, so fmt leaves their
    // braces alone.
    return fmt::format(R"({{"name": "Patch", "transform": {{"scale": [1, 3, 1]}},
        "components": [{{"type": "patch", "left": "Left", "right": "Right", "front": "Front", "rear": "Rear",
                         "topLeft": "TopLeft", "rearLeft": "BottomLeft", "topRight": "TopRight",
                         "rearRight": "BottomRight", "m_pickupPoints": ["Point0", "Point1", "Point2", "Point3"]}}],
        "children": [{}]}})",
                       children);
}

// A throwaway assets folder holding the patch template, and a world with the game's types.
class PatchScene {
public:
    PatchScene() {
        engine::Log::SetConsoleEnabled(false);
        // The process id keeps benchmark processes running side by side out of each other's
        // folder. Two PatchScenes alive in one process would share it, and the first to go would
        // delete it.
        m_root = std::filesystem::temp_directory_path() / fmt::format("heatrun-world-bench-{}", getpid());
        std::filesystem::create_directories(m_root / "Patches");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadNow reads it.
        std::ofstream(m_root / "Patches" / "Bench.json") << PatchJson();
        engine::AssetRoot::Set(m_root);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        engine::SceneManager::ClearAfterFirstSceneLoad(); // no configuration to load here
        Reset();
        std::string error;
        m_prefab = engine::Assets::LoadNow("Patches/Bench", error);
        if (!m_prefab) {
            throw std::runtime_error("the bench patch did not load: " + error);
        }
    }
    ~PatchScene() {
        m_world.reset();
        std::filesystem::remove_all(m_root);
        engine::Log::SetConsoleEnabled(true);
    }

    // Drops the old world before making the new one, so two never exist at once; assigning alone
    // would build the second first. The loaded template is kept, so only the placed patches are
    // lost.
    void Reset() {
        m_world.reset();
        m_world = std::make_unique<engine::World>();
        m_registry = &m_world->CreateGameObject("Patches").AddComponent<game::PatchController>();
        m_next = 0;
    }
    // The next free cell, in rows of 20.
    void SpawnNext() {
        // Patch 45 gets column 5 and row 2, so it lands at x 2500, z 1000. 200 patches fill ten
        // rows.
        const int column = m_next % 20;
        const int row = m_next / 20;
        const float x = 500.0f * static_cast<float>(column);
        const float z = 500.0f * static_cast<float>(row);
        ++m_next;
        m_registry->OnSpawnPatch({x, 0.0f, z}, m_prefab);
    }
    int Placed() const { return m_next; }
    engine::World& GetWorld() { return *m_world; }

private:
    std::filesystem::path m_root;
    engine::AssetPtr m_prefab;
    std::unique_ptr<engine::World> m_world;
    // Owned by m_world, so it is valid only until the next Reset, which replaces both.
    game::PatchController* m_registry = nullptr;
    // Both the number of patches placed since the last Reset and the index of the next free cell.
    int m_next = 0;
};

// One patch instanced from its template, registered, and its colliders and triggers built into the
// physics (as the next physics tick would).
void BM_CreatePatch(benchmark::State& state) {
    PatchScene scene;
    for (auto _ : state) {
        // Replacing the full world outside the timing bounds its size: a timed creation finds
        // between 0 and 199 patches already there.
        if (scene.Placed() == 200) {
            state.PauseTiming();
            scene.Reset();
            state.ResumeTiming();
        }
        scene.SpawnNext();
        scene.GetWorld().Service<engine::PhysicsWorld>().SyncTransforms();
    }
}
BENCHMARK(BM_CreatePatch)->Unit(benchmark::kMillisecond);

// A shift of a world of 200 patches with a dozen smoking, trailing objects; with the argument 1 the
// physics also takes the moved colliders over, as its next tick would.
void BM_ShiftWorld(benchmark::State& state) {
    PatchScene scene;
    for (int i = 0; i < 200; ++i) {
        scene.SpawnNext();
    }
    engine::World& world = scene.GetWorld();
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& car = world.CreateGameObject("Car");
        car.GetTransform().SetPosition({10.0f * static_cast<float>(i), 0.5f, 0.0f});
        auto& smoke = car.AddComponent<engine::ParticleSystem>();
        smoke.Space = engine::SimulationSpace::World;
        smoke.Emit(150);
        auto& trail = car.AddComponent<engine::TrailRenderer>();
        for (int t = 0; t < 60; ++t) {
            // Moves the car one unit along z per sample, with times rising from 0 to 0.59, so the
            // trail gets its points without running any ticks.
            car.GetTransform().SetPosition({10.0f * static_cast<float>(i), 0.5f, static_cast<float>(t)});
            trail.Sample(0.01 * t);
        }
    }
    auto& origin = world.CreateGameObject("Origin").AddComponent<game::FloatingOrigin>();
    engine::PhysicsWorld& physics = world.Service<engine::PhysicsWorld>();
    // Takes over the colliders of all 200 patches before the timing starts, so the first shift is
    // not charged for building them.
    physics.SyncTransforms();
    float sign = 1.0f;
    for (auto _ : state) {
        origin.Shift({sign * 5000.37f, 0.0f, sign * 12.5f});
        if (state.range(0) != 0) {
            physics.SyncTransforms();
        }
        // Alternating the direction makes each pair of shifts cancel out, so the coordinates stay
        // near where they began however many iterations run.
        sign = -sign;
    }
}
BENCHMARK(BM_ShiftWorld)->ArgName("physics")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame (physics, updates, culling and drawing on the null device) with a camera over the first
// patch, after 5 and after 200 patches: the patches out of sight should cost little.
void BM_FrameWithPatches(benchmark::State& state) {
    PatchScene scene;
    for (int64_t i = 0; i < state.range(0); ++i) {
        scene.SpawnNext();
    }
    engine::World& world = scene.GetWorld();
    engine::GameObject& eye = world.CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 6.0f, -12.0f});
    eye.AddComponent<engine::Camera>();
    // One untimed frame takes the first-frame work of the new objects out of the measurement.
    world.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithPatches)->ArgName("patches")->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
